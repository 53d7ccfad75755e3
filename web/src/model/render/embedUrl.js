// The address of a map server's embed script for one map element.
import { hashString } from '../../shared/messages.js';
import { log } from '../../shared/log.js';

const CONTROL_SWITCHES = ['featureinformation', 'layerswitcher', 'popup', 'scaleline'];

function controlsOf(record) {
  if (Array.isArray(record.controls)) return record.controls.join(',');
  return CONTROL_SWITCHES.filter((name) => record[name]).join(',');
}

const text = (value) => (value === undefined || value === null ? '' : String(value));

const absent = (value) => value === undefined || value === null || value === '';

// A map record's `port` as a port number: a whole number from 1 to 65535,
// written as a number or as text of digits only. Anything else is null: the
// page file is not trusted to say where the embed script comes from, and a
// text pasted after the host could name another host ("1@elsewhere").
export function usablePort(value) {
  if (absent(value)) return null;
  const digits = typeof value === 'string' && /^[0-9]{1,5}$/.test(value);
  const port = typeof value === 'number' || digits ? Number(value) : NaN;
  if (Number.isInteger(port) && port >= 1 && port <= 65535) return port;
  log.warn('[webmapEmbedUrl] Map port ignored, not a whole number from 1 to 65535:', value);
  return null;
}

function buildEmbedUrl(record) {
  const server = new URL(record.server);
  const port = usablePort(record.port);
  const origin = port !== null && port !== 80 ? `${server.protocol}//${server.hostname}:${port}` : server.origin;
  // The map name is one path segment; a server path ending in "/" adds no
  // empty segment. The path is set on the origin's own address, so that no
  // server path (one holding "http://elsewhere", say) can name another host.
  const basePath = server.pathname.replace(/^\/+/, '').replace(/\/+$/, '');
  const url = new URL(`${origin}/`);
  url.pathname = `${basePath}/embedded/map/${encodeURIComponent(text(record.map))}`;
  const query = new URLSearchParams();
  if (record.baseLayer) query.append('baseLayer', record.baseLayer);
  query.append('controlTag', text(record.id));
  query.append('errorcallback', 'window.wmErrorCallback');
  query.append('x', text(record.coords.x));
  query.append('y', text(record.coords.y));
  query.append('resolution', text(record.resolution));
  query.append('callback', 'window.wmMount');
  query.append('layersLoadedCallback', 'window.wmLoaded');
  const controls = controlsOf(record);
  if (controls) query.append('controls', controls);
  url.search = query.toString();
  return url.href;
}

// {hash, url} for a "webmap91" block or a side-text map's content record.
export function webmapEmbedUrl(record) {
  let url;
  try {
    url = buildEmbedUrl(record);
  } catch {
    throw new Error(`Invalid URL in webmapEmbedUrl: '${record?.server}'`);
  }
  return { hash: hashString(url), url };
}
