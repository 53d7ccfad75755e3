// The address of a map server's embed script for one map element.
import { hashString } from '../../shared/messages.js';

const CONTROL_SWITCHES = ['featureinformation', 'layerswitcher', 'popup', 'scaleline'];

function controlsOf(record) {
  if (Array.isArray(record.controls)) return record.controls.join(',');
  return CONTROL_SWITCHES.filter((name) => record[name]).join(',');
}

const text = (value) => (value === undefined || value === null ? '' : String(value));

function buildEmbedUrl(record) {
  const server = new URL(record.server);
  const hasPort = record.port !== undefined && record.port !== null && record.port !== '';
  const origin =
    hasPort && Number(record.port) !== 80 ? `${server.protocol}//${server.hostname}:${record.port}` : server.origin;
  // The map name is one path segment; a server path ending in "/" adds no
  // empty segment.
  const basePath = server.pathname.replace(/^\/+/, '').replace(/\/+$/, '');
  const url = new URL(`${basePath}/embedded/map/${encodeURIComponent(text(record.map))}`, `${origin}/`);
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
