// The host name of a map-server address, as the editor compares it with the
// hosts the running security policy admits: without scheme, path and port,
// in lower case. Nothing when the value is not a text.
import { log } from '../../shared/log.js';
export function extractHostname(url) {
  try {
    return url
      .replace(/^https?:\/\//i, '')
      .split('/')[0]
      .split(':')[0]
      .toLowerCase();
  } catch (error) {
    log.warn('Failed to extract hostname from:', url, error);
    return undefined;
  }
}

// Whether the running policy admits the server at `url`. While the start-up
// hosts are unknown every server counts as admitted. The stored hosts keep
// the letter case of the addresses they came from, while policy host names
// match regardless of case, so both sides are compared in lower case.
export function isHostAdmitted(url, startupHosts) {
  if (!Array.isArray(startupHosts)) return true;
  const host = extractHostname(url);
  if (host === undefined) return false;
  return startupHosts.some((admitted) => String(admitted).toLowerCase() === host);
}

// Why a typed map-server address cannot be used, or null when it can: only
// http and https addresses that name a host are map servers.
export function serverUrlProblem(url) {
  const text = String(url ?? '').trim();
  if (text === '') return null;
  let parsed;
  try {
    parsed = new URL(text);
  } catch {
    return 'not-address';
  }
  if (parsed.protocol !== 'http:' && parsed.protocol !== 'https:') return 'not-http';
  if (!parsed.hostname || /[\s;,'"]/.test(text)) return 'not-address';
  return null;
}
