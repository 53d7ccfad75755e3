import { describe, expect, it } from 'vitest';
import shipped from '../../../../config/app-config.json';
import { roundSeries, zoomSeriesFor } from './zoomSeries.js';

const SERIES_27700 = [1000, 500, 200, 100, 50, 25, 10, 5, 2, 1];
const maps = [
  { name: 'coast', crs: 3857 },
  { name: 'county', crs: 27700 },
  { name: 'texty', crs: '3857' },
  { name: 'nowhere', crs: 4326 },
  { name: 'plain' },
];

describe('zoom series of a map under the shipped configuration', () => {
  it('gives the 21 rounded 3857 resolutions for a 3857 map', () => {
    const series = zoomSeriesFor(shipped.crs, maps, 'coast');
    expect(series).toHaveLength(21);
    expect(series[0]).toBe(78271.517);
    expect(series[10]).toBe(76.437);
    expect(series.at(-1)).toBe(0.0746);
  });

  it.each([
    ['a 27700 map', 'county'],
    ['a crs given as text', 'texty'],
    ['a crs without a configured entry', 'nowhere'],
    ['a map without crs', 'plain'],
    ['a map not in the list', 'gone'],
  ])('gives the 27700 series for %s', (_name, mapName) => {
    expect(zoomSeriesFor(shipped.crs, maps, mapName)).toEqual(SERIES_27700);
  });

  it('falls back to another default code, and to nothing when none is configured', () => {
    expect(zoomSeriesFor(shipped.crs, maps, 'plain', 4, 3857)).toHaveLength(21);
    expect(zoomSeriesFor([], maps, 'coast')).toEqual([]);
    expect(zoomSeriesFor(undefined, undefined, 'coast')).toEqual([]);
  });

  it('rounds to the precision asked for', () => {
    expect(zoomSeriesFor(shipped.crs, maps, 'coast', 1)[0]).toBe(78271.5);
    expect(roundSeries([0.07464553543474245, 2.5], 2)).toEqual([0.07, 2.5]);
  });
});
