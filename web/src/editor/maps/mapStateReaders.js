import { mapRecord } from './mapStateReducer.js';

// Readers of the map state; a missing member reads as its default.

const ORIGIN = Object.freeze({ x: 0, y: 0 });
const NO_LIST = Object.freeze([]);

// `value` rounded to `precision` decimal places the way the map forms show
// it (decimal text with that many fraction digits, read back as a number).
export function roundTo(value, precision) {
  return Number(Number(value).toFixed(precision));
}

export const mapStateReaders = {
  getMapIds: (state) => Object.keys(state.maps),
  getLayers: (state, id) => mapRecord(state, id)?.layers ?? NO_LIST,
  getLayersLoading: (state, id) => mapRecord(state, id)?.layersLoading ?? false,
  getMarkerLocation: (state, id, markerId) => {
    const markers = mapRecord(state, id)?.markers;
    return markers && Object.hasOwn(markers, markerId) ? markers[markerId] : ORIGIN;
  },
  getMarkerSelected: (state, id) => mapRecord(state, id)?.markerSelected ?? null,
  getPanLocation: (state, id) => mapRecord(state, id)?.location ?? ORIGIN,
  // null when the preview has reported nothing, or the rounded value is 0.
  getResolution: (state, id, precision = 3) => {
    const current = mapRecord(state, id)?.resolution?.current;
    if (current === undefined || current === null || current === '') return null;
    const rounded = roundTo(current, precision);
    return Number.isFinite(rounded) && rounded !== 0 ? rounded : null;
  },
  getZoomSeries: (state, id) => mapRecord(state, id)?.zoomSeries ?? NO_LIST,
};
