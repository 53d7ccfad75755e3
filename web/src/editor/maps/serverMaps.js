import { DEFAULT_CRS_CODE } from './zoomSeries.js';
import { log } from '../../shared/log.js';
import { withShownNames } from './shownNames.js';

// A map server's list of maps: where it is asked for and how its answer is
// read into entries {name, centre, crs}, sorted by name.

// The list's address: the server address, a "/" unless it ends with one,
// then "embedded/maps".
export function mapListAddress(server) {
  return `${server}${server.endsWith('/') ? '' : '/'}embedded/maps`;
}

function hasCrs(entry) {
  return entry.crs !== undefined && entry.crs !== null && entry.crs !== '';
}

export function reduceMapEntry(entry, defaultCode = DEFAULT_CRS_CODE) {
  const item = entry && typeof entry === 'object' ? entry : {};
  if (!hasCrs(item)) {
    log.warn(`No CRS found for map '${item.name}', using default CRS: ${defaultCode}`);
  }
  return { name: item.name, centre: item.centre, crs: hasCrs(item) ? item.crs : defaultCode };
}

const byName = (a, b) => a.name.localeCompare(b.name);

// The entries of a map-list body: its member `maps`, or the body itself.
export function readMapList(body, defaultCode = DEFAULT_CRS_CODE) {
  const entries = body && typeof body === 'object' && !Array.isArray(body) && 'maps' in body ? body.maps : body;
  if (!Array.isArray(entries)) throw new TypeError('The map list is not a list');
  return withShownNames(entries, 'Map list')
    .map((entry) => reduceMapEntry(entry, defaultCode))
    .sort(byName);
}

// Asks the server for its maps; rejects with the failure.
export async function fetchServerMaps(server, { defaultCode = DEFAULT_CRS_CODE, fetchImpl = globalThis.fetch } = {}) {
  const response = await fetchImpl(mapListAddress(server));
  if (!response.ok) throw new Error(`Failed to fetch maps: ${response.statusText}`);
  return readMapList(await response.json(), defaultCode);
}

// A map's home view when it can be used: finite x, y and a resolution above
// 0; otherwise null.
export function usableCentre(map) {
  const centre = map?.centre;
  if (!centre || typeof centre !== 'object') return null;
  const x = centre.x;
  const y = centre.y;
  const resolution = centre.resolution;
  const finite = [x, y, resolution].every((value) => typeof value === 'number' && Number.isFinite(value));
  return finite && resolution > 0 ? { x, y, resolution } : null;
}
