import { describe, expect, it } from 'vitest';
import { initialMapState, mapStateReducer } from './mapStateReducer.js';
import { mapStateSetters } from './mapStateSetters.js';

const layers = [{ baseLayer: true, name: 'Roads', opacity: 1, visible: true }];

// Runs the setters' calls through the reducer, one after another.
function run(calls, state = initialMapState()) {
  let current = state;
  const setters = mapStateSetters((action) => {
    current = mapStateReducer(current, action);
  });
  for (const [name, ...args] of calls) setters[name](...args);
  return current;
}

describe('map state changes', () => {
  it.each([
    [
      'layers end the loading mark',
      [
        ['setLayersLoading', 'm1', true],
        ['setMapLayers', 'm1', layers],
      ],
      { m1: { layers, layersLoading: false } },
    ],
    ['loading mark alone', [['setLayersLoading', 'm1', true]], { m1: { layersLoading: true } }],
    [
      'picks of two markers are both kept, a second pick of one replaces it',
      [
        ['setMarkerLocation', 'm1', { x: 1, y: 2 }, 'marker-1'],
        ['setMarkerLocation', 'm1', { x: 3, y: 4 }, 'marker-2'],
        ['setMarkerLocation', 'm1', { x: 5, y: 6 }, 'marker-1'],
      ],
      {
        m1: { markers: { 'marker-1': { x: 5, y: 6 }, 'marker-2': { x: 3, y: 4 } } },
      },
    ],
    ['selected marker', [['setMarkerSelected', 'm1', 'marker-3']], { m1: { markerSelected: 'marker-3' } }],
    ['pan location', [['setPanLocation', 'm1', { x: 7, y: 8 }]], { m1: { location: { x: 7, y: 8 } } }],
    [
      'resolution',
      [
        ['setResolution', 'm1', 50],
        ['setResolution', 'm1', 25],
      ],
      { m1: { resolution: { current: 25 } } },
    ],
    ['zoom series', [['setZoomSeries', 'm1', [10, 5]]], { m1: { zoomSeries: [10, 5] } }],
    [
      'changes merge into the record and leave other maps alone',
      [
        ['setZoomSeries', 'm1', [10]],
        ['setPanLocation', 'm2', { x: 1, y: 1 }],
        ['setMapLayers', 'm1', layers],
      ],
      { m1: { zoomSeries: [10], layers, layersLoading: false }, m2: { location: { x: 1, y: 1 } } },
    ],
    [
      'removing a map keeps the others',
      [
        ['setZoomSeries', 'm1', [1]],
        ['setZoomSeries', 'm2', [2]],
        ['removeMap', 'm1'],
      ],
      { m2: { zoomSeries: [2] } },
    ],
    [
      'removing an unknown map keeps every record',
      [
        ['setZoomSeries', 'm1', [1]],
        ['removeMap', 'nope'],
      ],
      { m1: { zoomSeries: [1] } },
    ],
    [
      'removeMap with an empty id does nothing',
      [
        ['setZoomSeries', 'm1', [1]],
        ['removeMap', ''],
      ],
      { m1: { zoomSeries: [1] } },
    ],
    [
      'a change naming no map is ignored',
      [
        ['setZoomSeries', undefined, [1]],
        ['setPanLocation', '', { x: 1, y: 1 }],
      ],
      {},
    ],
  ])('%s', (_name, calls, maps) => {
    expect(run(calls).maps).toEqual(maps);
  });

  it('gives a new state for every known change and keeps the old one intact', () => {
    const before = run([['setMarkerLocation', 'm1', { x: 1, y: 1 }, 'marker-1']]);
    const frozen = structuredClone(before);
    const after = mapStateReducer(before, {
      type: 'set_marker_location',
      payload: { id: 'm1', markerId: 'marker-2', location: { x: 2, y: 2 } },
    });
    expect(after).not.toBe(before);
    expect(before).toEqual(frozen);
    expect(mapStateReducer(before, { type: 'remove_map', payload: { id: 'x' } })).not.toBe(before);
  });

  it('leaves the state as it was for an unknown type', () => {
    const state = run([['setZoomSeries', 'm1', [1]]]);
    expect(mapStateReducer(state, { type: 'set_colour', payload: { id: 'm1' } })).toBe(state);
    expect(mapStateReducer(state, undefined)).toBe(state);
  });

  it('keeps the other members of the resolution record', () => {
    const state = { maps: { m1: { resolution: { current: 5, min: 1 } } } };
    expect(
      mapStateReducer(state, { type: 'set_resolution', payload: { id: 'm1', resolution: 9 } }).maps.m1.resolution,
    ).toEqual({ current: 9, min: 1 });
  });
});
