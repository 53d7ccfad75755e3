import { DEFAULT_CRS_CODE } from './zoomSeries.js';
import { log } from '../../shared/log.js';
import { withShownNames } from './shownNames.js';
import { readTextWithin, withinEntryCap } from './mapListLimits.js';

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

// The entries of a map-list body: its member `maps`, or the body itself;
// of a longer list, the first MAP_LIST_MAX_ENTRIES.
export function readMapList(body, defaultCode = DEFAULT_CRS_CODE) {
  const entries = body && typeof body === 'object' && !Array.isArray(body) && 'maps' in body ? body.maps : body;
  if (!Array.isArray(entries)) throw new TypeError('The map list is not a list');
  return withinEntryCap(entries, (kept) =>
    withShownNames(kept, 'Map list')
      .map((entry) => reduceMapEntry(entry, defaultCode))
      .sort(byName),
  );
}

// How long a server may take to answer with its whole map list.
export const MAP_LIST_TIMEOUT_MS = 20000;

async function requestMapList(server, defaultCode, fetchImpl, signal) {
  const response = await fetchImpl(mapListAddress(server), { signal });
  if (!response.ok) throw new Error(`Failed to fetch maps: ${response.statusText}`);
  return readMapList(JSON.parse(await readTextWithin(response)), defaultCode);
}

// Asks the server for its maps; rejects with the failure, also when the
// whole answer has not arrived within `timeoutMs` (the request is then
// cancelled).
export async function fetchServerMaps(
  server,
  { defaultCode = DEFAULT_CRS_CODE, fetchImpl = globalThis.fetch, timeoutMs = MAP_LIST_TIMEOUT_MS } = {},
) {
  const controller = new AbortController();
  let timer;
  const deadline = new Promise((_resolve, reject) => {
    timer = setTimeout(() => {
      controller.abort();
      reject(new Error(`Failed to fetch maps: no answer within ${timeoutMs / 1000} s`));
    }, timeoutMs);
  });
  try {
    return await Promise.race([requestMapList(server, defaultCode, fetchImpl, controller.signal), deadline]);
  } finally {
    clearTimeout(timer);
  }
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
