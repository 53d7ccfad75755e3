import { afterEach, describe, expect, it, vi } from 'vitest';
import { fetchServerMaps, mapListAddress, readMapList, usableCentre } from './serverMaps.js';

afterEach(() => vi.restoreAllMocks());

const reply =
  (body, { status = 200, statusText = 'OK' } = {}) =>
  async () =>
    new Response(typeof body === 'string' ? body : JSON.stringify(body), { status, statusText });

describe('map list of a server', () => {
  it.each([
    ['http://gis/', 'http://gis/embedded/maps'],
    ['http://gis', 'http://gis/embedded/maps'],
    ['http://gis/kvx', 'http://gis/kvx/embedded/maps'],
  ])('%s lists its maps at %s', (server, address) => {
    expect(mapListAddress(server)).toBe(address);
  });

  it('reads a body with `maps` and a bare list alike, sorted by name, reduced to name, centre and crs', () => {
    const entries = [
      { name: 'Örebro', centre: { x: 1, y: 2, resolution: 3 }, crs: 3857, extra: true },
      { name: 'alpha', centre: { x: 4, y: 5, resolution: 6 }, crs: 27700 },
      { name: 'Zulu', centre: null, crs: 3857 },
    ];
    const expected = [
      { name: 'alpha', centre: { x: 4, y: 5, resolution: 6 }, crs: 27700 },
      { name: 'Örebro', centre: { x: 1, y: 2, resolution: 3 }, crs: 3857 },
      { name: 'Zulu', centre: null, crs: 3857 },
    ];
    expect(readMapList({ maps: entries })).toEqual(expected);
    expect(readMapList(entries)).toEqual(expected);
  });

  it('keeps only entries whose name can be shown, a number name as its text', () => {
    const warn = vi.spyOn(console, 'warn').mockImplementation(() => {});
    const centre = { x: 0, y: 0, resolution: 1 };
    const body = {
      maps: [
        { name: { label: 'Harbour' }, centre, crs: 3857 },
        { name: ['Hills'], centre, crs: 3857 },
        { name: null, centre, crs: 3857 },
        { name: '', centre, crs: 3857 },
        { centre, crs: 3857 },
        'Coast',
        null,
        { name: 2024, centre, crs: 3857 },
        { name: 'Bay', centre, crs: 3857 },
      ],
    };
    expect(readMapList(body).map((entry) => entry.name)).toEqual(['2024', 'Bay']);
    expect(warn).toHaveBeenCalledTimes(7);
  });

  it('gives a map without crs the default code, with a warning', () => {
    const warn = vi.spyOn(console, 'warn').mockImplementation(() => {});
    expect(readMapList([{ name: 'plain', centre: { x: 0, y: 0, resolution: 1 } }])[0].crs).toBe(27700);
    expect(warn).toHaveBeenCalledWith("No CRS found for map 'plain', using default CRS: 27700");
  });

  it.each([
    ['an error status', reply({}, { status: 404, statusText: 'Not Found' }), 'Failed to fetch maps: Not Found'],
    ['a body that is not a list', reply({ maps: 'none' }), 'The map list is not a list'],
    ['a body that is not JSON', reply('<html>'), SyntaxError],
    ['an empty body', async () => new Response(null), SyntaxError],
    [
      'a network failure',
      async () => {
        throw new TypeError('Load failed');
      },
      'Load failed',
    ],
  ])('fails on %s', async (_name, fetchImpl, message) => {
    await expect(fetchServerMaps('http://gis', { fetchImpl })).rejects.toThrow(message);
  });
});

describe('usable centre of a map entry', () => {
  it.each([
    ['numbers', { x: -1.5, y: 2, resolution: 50 }, { x: -1.5, y: 2, resolution: 50 }],
    ['missing', undefined, null],
    ['null', null, null],
    ['texts', { x: '1', y: '2', resolution: '50' }, null],
    ['a missing resolution', { x: 1, y: 2 }, null],
    ['a zero resolution', { x: 1, y: 2, resolution: 0 }, null],
    ['an infinite coordinate', { x: Infinity, y: 2, resolution: 5 }, null],
    ['NaN', { x: NaN, y: 2, resolution: 5 }, null],
  ])('%s', (_name, centre, expected) => {
    expect(usableCentre({ name: 'm', centre })).toEqual(expected);
  });
});
