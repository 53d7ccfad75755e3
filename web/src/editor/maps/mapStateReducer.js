// What the editor knows about each embedded map, keyed by map element id,
// and the changes that the preview's reports and the map forms make to it.
//
// The preview's answers to picks and its zoom reports reach the requester
// that asked through mapRequests.js; the state keeps the last picked
// locations and the last reported resolution of each map.

export const MapActionTypes = Object.freeze({
  removeMap: 'remove_map',
  setLayers: 'set_layers',
  setLayersLoading: 'set_layers_loading',
  setMarkerLocation: 'set_marker_location',
  setMarkerSelected: 'set_marker_selected',
  setPanLocation: 'set_pan_location',
  setResolution: 'set_resolution',
  setZoomSeries: 'set_zoom_series',
});

export const initialMapState = () => ({ maps: {} });

// The members each change merges into a map's record.
const CHANGES = Object.freeze({
  [MapActionTypes.setLayers]: (_record, p) => ({ layers: p.layers, layersLoading: false }),
  [MapActionTypes.setLayersLoading]: (_record, p) => ({ layersLoading: p.loading }),
  [MapActionTypes.setMarkerLocation]: (record, p) => ({ markers: { ...record.markers, [p.markerId]: p.location } }),
  [MapActionTypes.setMarkerSelected]: (_record, p) => ({ markerSelected: p.markerId }),
  [MapActionTypes.setPanLocation]: (_record, p) => ({ location: p.location }),
  [MapActionTypes.setResolution]: (record, p) => ({ resolution: { ...record.resolution, current: p.resolution } }),
  [MapActionTypes.setZoomSeries]: (_record, p) => ({ zoomSeries: p.series }),
});

const hasMapId = (id) => id !== undefined && id !== null && id !== '';

// The record of map `id`, or undefined; never a member inherited by the mapping.
export function mapRecord(state, id) {
  return hasMapId(id) && Object.hasOwn(state.maps, id) ? state.maps[id] : undefined;
}

// action: {type, payload: {id, ...}}. Every known change gives a new state;
// an unknown type, or a change that names no map, leaves the state as it was.
export function mapStateReducer(state, action) {
  const type = action?.type;
  const payload = action?.payload ?? {};
  if (type === MapActionTypes.removeMap) {
    const maps = { ...state.maps };
    if (hasMapId(payload.id)) delete maps[payload.id];
    return { ...state, maps };
  }
  if (!Object.hasOwn(CHANGES, type) || !hasMapId(payload.id)) return state;
  const record = mapRecord(state, payload.id) ?? {};
  return {
    ...state,
    maps: { ...state.maps, [payload.id]: { ...record, ...CHANGES[type](record, payload) } },
  };
}
