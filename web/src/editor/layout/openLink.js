import { openPath, openUrl, revealItemInDir } from '../../platform/opener.js';
import { log } from '../../shared/log.js';

const ADDRESS_SCHEMES = ['http://', 'https://', 'file://'];

// How an address is opened: "url" with its default program, "path" for a
// published page opened in its default program, "reveal" for any other path
// shown selected in the file manager.
export function linkKind(address) {
  const text = String(address ?? '');
  const lower = text.toLowerCase();
  if (ADDRESS_SCHEMES.some((scheme) => lower.startsWith(scheme))) return 'url';
  if (lower.endsWith('.html')) return 'path';
  return 'reveal';
}

const platformOpener = { openUrl, openPath, revealItemInDir };

const reasonOf = (error) => (error instanceof Error ? error.message : String(error ?? ''));

// The notice text of a link that could not be opened.
export function openFailureText(address, error) {
  const reason = reasonOf(error);
  return `Failed to open ${address}${reason ? ` (${reason})` : ''}`;
}

// Opens the address as linkKind says. A failure is logged and, when
// `onFailure` is given, handed the text to tell the user. Resolves whether
// the address was opened.
export async function openAddress(address, opener = platformOpener, onFailure = undefined) {
  const kind = linkKind(address);
  try {
    if (kind === 'url') await opener.openUrl(address);
    else if (kind === 'path') await opener.openPath(address);
    else await opener.revealItemInDir(address);
    return true;
  } catch (error) {
    log.error('Error opening link:', error);
    onFailure?.(openFailureText(address, error));
    return false;
  }
}

// A click handler that keeps the click from doing its own thing and opens
// the address instead.
export function openLink(address, opener = platformOpener, onFailure = undefined) {
  return (event) => {
    event?.preventDefault?.();
    return openAddress(address, opener, onFailure);
  };
}
