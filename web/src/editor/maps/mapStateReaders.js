import { Requesters, mapRecord } from './mapStateReducer.js';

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
  // The last pan pick with its count, or null before the first pick; only a
  // pick made for `requester` (the block form's by default).
  getPanPick: (state, id, requester = Requesters.blockForm) => {
    const record = mapRecord(state, id);
    const own = (record?.locationFor ?? Requesters.blockForm) === requester;
    return record?.locationPicks && own ? { ...record.location, count: record.locationPicks } : null;
  },
  // The last pick of one marker with its count, or null before its first pick.
  getMarkerPick: (state, id, markerId) => {
    const record = mapRecord(state, id);
    const count = record?.markerPicks && Object.hasOwn(record.markerPicks, markerId) ? record.markerPicks[markerId] : 0;
    return count ? { ...record.markers[markerId], count } : null;
  },
  // null when the preview has reported nothing, or the rounded value is 0.
  getResolution: (state, id, precision = 3) => {
    const current = mapRecord(state, id)?.resolution?.current;
    if (current === undefined || current === null || current === '') return null;
    const rounded = roundTo(current, precision);
    return Number.isFinite(rounded) && rounded !== 0 ? rounded : null;
  },
  // The last resolution report as getResolution reads it, with its count;
  // null before the first report, and for a report that arrived while
  // another requester than `requester` (the block form's by default) was in
  // charge of the map.
  getResolutionReport: (state, id, precision = 3, requester = Requesters.blockForm) => {
    const record = mapRecord(state, id);
    const count = record?.resolutionReports ?? 0;
    const own = (record?.resolution?.for ?? Requesters.blockForm) === requester;
    return count && own ? { value: mapStateReaders.getResolution(state, id, precision), count } : null;
  },
  getZoomSeries: (state, id) => mapRecord(state, id)?.zoomSeries ?? NO_LIST,
};
