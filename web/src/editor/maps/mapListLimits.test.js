import { afterEach, describe, expect, it, vi } from 'vitest';
import { fetchServerMaps } from './serverMaps.js';
import {
  MAP_LIST_MAX_BYTES,
  MAP_LIST_MAX_ENTRIES,
  MapListTooLarge,
  usableCachedList,
  wasCut,
} from './mapListLimits.js';

afterEach(() => vi.restoreAllMocks());

const CHUNK = 256 * 1024;
const encoder = new TextEncoder();

// A map-list answer sent in chunks of CHUNK bytes: `text` as UTF-8,
// recording how many chunks were taken and whether the reader cancelled the
// rest.
function streamedAnswer(text) {
  const bytes = encoder.encode(text);
  const seen = { chunks: 0, total: Math.ceil(bytes.length / CHUNK), cancelled: false };
  const body = new ReadableStream({
    pull(controller) {
      if (seen.chunks === seen.total) return controller.close();
      controller.enqueue(bytes.slice(seen.chunks * CHUNK, (seen.chunks + 1) * CHUNK));
      seen.chunks += 1;
    },
    cancel() {
      seen.cancelled = true;
    },
  });
  return { fetchImpl: async () => new Response(body), seen };
}

const entry = (index) => ({ name: `map-${String(index).padStart(5, '0')}`, centre: null, crs: 27700 });
const listOf = (count, make = entry) => Array.from({ length: count }, (_, index) => make(index));

describe('the answer size of a map list', () => {
  it('stops reading at the byte limit, also for a list of few entries, and cancels the rest', async () => {
    // Three maps of 2 MB each: 6 MB in all, above the limit.
    const { fetchImpl, seen } = streamedAnswer(
      JSON.stringify({ maps: listOf(3, (i) => ({ ...entry(i), about: 'x'.repeat(2 * 1024 * 1024) })) }),
    );
    await expect(fetchServerMaps('http://gis', { fetchImpl })).rejects.toBeInstanceOf(MapListTooLarge);
    expect(seen.cancelled).toBe(true);
    // The stream may have a chunk ready beyond the one the reader stopped at.
    expect(seen.chunks * CHUNK).toBeLessThanOrEqual(MAP_LIST_MAX_BYTES + 2 * CHUNK);
    expect(seen.chunks).toBeLessThan(seen.total);
  });

  it('reads a list of just the byte limit whole', async () => {
    const text = JSON.stringify({ maps: [entry(1)] });
    const { fetchImpl } = streamedAnswer(text.padEnd(MAP_LIST_MAX_BYTES, ' '));
    expect(await fetchServerMaps('http://gis', { fetchImpl })).toEqual([entry(1)]);
  });

  it('reads a name written across two chunks as one text', async () => {
    const name = `${'a'.repeat(CHUNK - 10)}é-harbour`;
    const { fetchImpl } = streamedAnswer(JSON.stringify([{ name, crs: 3857 }]));
    expect((await fetchServerMaps('http://gis', { fetchImpl }))[0].name).toBe(name);
  });
});

describe('the number of entries of a map list', () => {
  const answer = (maps) => async () => new Response(JSON.stringify({ maps }));

  it.each([
    ['below the limit', MAP_LIST_MAX_ENTRIES - 1, false],
    ['at the limit', MAP_LIST_MAX_ENTRIES, false],
    ['above the limit', MAP_LIST_MAX_ENTRIES + 5, true],
  ])('%s: keeps the first entries the server lists, sorted, and says whether it cut', async (_name, count, cut) => {
    // The server lists its maps last to first.
    const maps = await fetchServerMaps('http://gis', { fetchImpl: answer(listOf(count).reverse()) });
    const kept = Math.min(count, MAP_LIST_MAX_ENTRIES);
    expect(maps).toHaveLength(kept);
    expect(maps[0]).toEqual(entry(count - kept));
    expect(maps.at(-1)).toEqual(entry(count - 1));
    expect(wasCut(maps)).toBe(cut);
  });

  it('drops entries beyond the limit before their names are checked', async () => {
    const warn = vi.spyOn(console, 'warn').mockImplementation(() => {});
    const hostile = [...listOf(MAP_LIST_MAX_ENTRIES), ...listOf(50000, () => ({ name: { not: 'text' } }))];
    expect(await fetchServerMaps('http://gis', { fetchImpl: answer(hostile) })).toHaveLength(MAP_LIST_MAX_ENTRIES);
    expect(warn).not.toHaveBeenCalled();
  });
});

describe('a map list taken from the cache', () => {
  const kept = listOf(3);

  it.each([
    ['nothing', undefined, []],
    ['an empty list', [], []],
    ['a list within the limit', kept, kept],
    ['a list above the entry limit', listOf(MAP_LIST_MAX_ENTRIES + 1), []],
    ['a record', { maps: kept }, []],
    ['a text', 'coast', []],
    ['entries without text names', [{ name: 7 }, null], []],
  ])('%s', (_name, cached, expected) => {
    vi.spyOn(console, 'warn').mockImplementation(() => {});
    expect(usableCachedList('http://gis', cached)).toStrictEqual(expected);
  });
});
