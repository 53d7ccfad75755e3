import { log } from '../../shared/log.js';

// How much of a map server's list the editor takes. Real servers list tens
// or hundreds of maps in a few kilobytes; a list beyond these is a fault or
// an attack, and would hold the editor while it is read or drawn.
//   MAP_LIST_MAX_BYTES    an answer larger than this is not read on (the
//                         reading stops there) and gives no list
//   MAP_LIST_MAX_ENTRIES  a list with more entries keeps the first ones
export const MAP_LIST_MAX_BYTES = 4 * 1024 * 1024;
export const MAP_LIST_MAX_ENTRIES = 5000;

// How a list is offered. A select draws every option as it opens, which
// takes seconds (and hundreds of megabytes) at some thousands of maps, so a
// list longer than MAP_SELECT_MAX_OPTIONS is offered by a search field,
// which lists the first MAP_SEARCH_SHOWN maps whose names match.
export const MAP_SELECT_MAX_OPTIONS = 500;
export const MAP_SEARCH_SHOWN = 100;

// An answer that passed MAP_LIST_MAX_BYTES.
export class MapListTooLarge extends Error {
  constructor(maxBytes = MAP_LIST_MAX_BYTES) {
    super(`The map list is larger than ${maxBytes} bytes`);
    this.name = 'MapListTooLarge';
  }
}

// The lists that were cut to MAP_LIST_MAX_ENTRIES. The map cache holds these
// same lists, so a form that takes one from the cache can say so as well.
const cutLists = new WeakSet();

export const wasCut = (list) => cutLists.has(list);

// The first MAP_LIST_MAX_ENTRIES entries of `entries`, remembered as cut
// when there were more (`finish` makes the list that is kept from them).
export function withinEntryCap(entries, finish = (kept) => kept) {
  if (entries.length <= MAP_LIST_MAX_ENTRIES) return finish(entries);
  const list = finish(entries.slice(0, MAP_LIST_MAX_ENTRIES));
  cutLists.add(list);
  return list;
}

// Reads the body of `response` as text, stopping (and cancelling the rest)
// as soon as it passes `maxBytes`: then it rejects with MapListTooLarge.
export async function readTextWithin(response, maxBytes = MAP_LIST_MAX_BYTES) {
  if (!response.body) return '';
  const reader = response.body.getReader();
  const decoder = new TextDecoder();
  let text = '';
  let bytes = 0;
  for (;;) {
    const { done, value } = await reader.read();
    if (done) return text + decoder.decode();
    bytes += value.byteLength;
    if (bytes > maxBytes) {
      reader.cancel().catch(() => {});
      throw new MapListTooLarge(maxBytes);
    }
    text += decoder.decode(value, { stream: true });
  }
}

const isEntry = (entry) => entry !== null && typeof entry === 'object' && typeof entry.name === 'string';

// A list from the map cache when it is one this editor could have kept:
// a list of entries with text names, no longer than MAP_LIST_MAX_ENTRIES.
// Anything else (a value left by another build, say) is refused as absent.
export function usableCachedList(server, cached) {
  if (cached === undefined || cached === null) return [];
  if (Array.isArray(cached) && cached.length <= MAP_LIST_MAX_ENTRIES && cached.every(isEntry)) return cached;
  const size = Array.isArray(cached) ? `${cached.length} entries` : typeof cached;
  log.warn(`[maps] Cached map list of ${server} refused (${size}), asking the server again`);
  return [];
}
