import { describe, expect, it } from 'vitest';
import { mapStateReaders as r } from './mapStateReaders.js';

const state = {
  maps: {
    m1: {
      layers: [{ name: 'Roads' }],
      layersLoading: true,
      location: { x: 3, y: 4 },
      locationPicks: 2,
      markers: { 'marker-1': { x: 1, y: 2 }, 'marker-2': { x: 5, y: 6 } },
      markerPicks: { 'marker-1': 3 },
      markerSelected: 'marker-1',
      resolution: { current: 152.87405657035254 },
      resolutionReports: 4,
      zoomSeries: [1000, 500],
    },
    tiny: { resolution: { current: 0.0002 }, resolutionReports: 1 },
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
    ['getPanPick', ['m1'], { x: 3, y: 4, count: 2 }],
    ['getPanPick', ['tiny'], null],
    ['getPanPick', ['unknown'], null],
    ['getMarkerPick', ['m1', 'marker-1'], { x: 1, y: 2, count: 3 }],
    // A location without a counted pick (a stored marker) is no pick.
    ['getMarkerPick', ['m1', 'marker-2'], null],
    ['getMarkerPick', ['m1', 'toString'], null],
    ['getMarkerPick', ['unknown', 'marker-1'], null],
    ['getResolution', ['m1'], 152.874],
    ['getResolution', ['m1', 1], 152.9],
    ['getResolution', ['tiny'], null],
    ['getResolution', ['text'], 25.123],
    ['getResolution', ['unknown'], null],
    ['getResolutionReport', ['m1'], { value: 152.874, count: 4 }],
    ['getResolutionReport', ['tiny'], { value: null, count: 1 }],
    // A resolution without a counted report is no report.
    ['getResolutionReport', ['text'], null],
    ['getResolutionReport', ['unknown'], null],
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
