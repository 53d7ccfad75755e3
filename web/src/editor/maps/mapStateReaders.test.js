import { describe, expect, it } from 'vitest';
import { mapStateReaders as r } from './mapStateReaders.js';

const state = {
  maps: {
    m1: {
      layers: [{ name: 'Roads' }],
      layersLoading: true,
      location: { x: 3, y: 4 },
      markers: { 'marker-1': { x: 1, y: 2 }, 'marker-2': { x: 5, y: 6 } },
      markerSelected: 'marker-1',
      resolution: { current: 152.87405657035254 },
      zoomSeries: [1000, 500],
    },
    tiny: { resolution: { current: 0.0002 } },
    text: { resolution: { current: '25.12345' } },
  },
};

describe('map state readers', () => {
  it.each([
    ['getLayers', ['m1'], [{ name: 'Roads' }]],
    ['getLayers', ['unknown'], []],
    ['getLayersLoading', ['m1'], true],
    ['getLayersLoading', ['unknown'], false],
    ['getMarkerLocation', ['m1', 'marker-1'], { x: 1, y: 2 }],
    ['getMarkerLocation', ['m1', 'marker-3'], { x: 0, y: 0 }],
    ['getMarkerLocation', ['unknown', 'marker-1'], { x: 0, y: 0 }],
    ['getMarkerSelected', ['m1'], 'marker-1'],
    ['getMarkerSelected', ['unknown'], null],
    ['getPanLocation', ['m1'], { x: 3, y: 4 }],
    ['getPanLocation', ['unknown'], { x: 0, y: 0 }],
    ['getResolution', ['m1'], 152.874],
    ['getResolution', ['m1', 1], 152.9],
    ['getResolution', ['tiny'], null],
    ['getResolution', ['text'], 25.123],
    ['getResolution', ['unknown'], null],
    ['getZoomSeries', ['m1'], [1000, 500]],
    ['getZoomSeries', ['unknown'], []],
    ['getMapIds', [], ['m1', 'tiny', 'text']],
    // Names of members every object inherits are not maps.
    ['getLayers', ['constructor'], []],
    ['getPanLocation', ['toString'], { x: 0, y: 0 }],
  ])('%s(%j)', (reader, args, expected) => {
    expect(r[reader](state, ...args)).toEqual(expected);
  });
});
