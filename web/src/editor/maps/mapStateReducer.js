// What the editor knows about each embedded map, keyed by map element id,
// and the changes that the preview's reports and the map forms make to it.
//
// Location picks. Every pick the preview answers with a location counts:
// `location` ({x, y}) holds the last picked pan location and `locationPicks`
// how many pan picks the map has had; `markers[markerId]` and
// `markerPicks[markerId]` do the same per marker. Any coordinates count,
// negative or zero sums included. Readers tell a new pick from none by the
// count (getPanPick / getMarkerPick answer null before the first pick, then
// {x, y, count}): a consumer notes the count when it starts listening and
// takes a pick only when the count moves on. The preview's answer for a map
// it does not hold is not stored as a pick (mapStateMessages.js).
//
// Resolution reports are counted the same way (`resolutionReports`), so that
// a form opened after a report follows only the reports that come later,
// also one of the same value.
//
// Requesters. One editor at a time asks for a map's picks and follows its
// zoom: the map block or side-text form, or the interactions editor while it
// is open on the map (it takes the map over for that time). Each pick and
// each reported resolution is stored for the requester in charge when it
// arrives, and only that requester's readers see it.

export const MapActionTypes = Object.freeze({
  removeMap: 'remove_map',
  setLayers: 'set_layers',
  setLayersLoading: 'set_layers_loading',
  setMarkerLocation: 'set_marker_location',
  setMarkerSelected: 'set_marker_selected',
  setPanLocation: 'set_pan_location',
  setRequester: 'set_requester',
  setResolution: 'set_resolution',
  setZoomSeries: 'set_zoom_series',
});

export const Requesters = Object.freeze({ blockForm: 'block-form', interactions: 'interactions' });

// A pick or report is marked with its requester once a requester has been
// named for the map; unmarked ones are the block form's.
const markFor = (record, member) => (record.requester === undefined ? {} : { [member]: record.requester });

export const initialMapState = () => ({ maps: {} });

// The members each change merges into a map's record.
const CHANGES = Object.freeze({
  [MapActionTypes.setLayers]: (_record, p) => ({ layers: p.layers, layersLoading: false }),
  [MapActionTypes.setLayersLoading]: (_record, p) => ({ layersLoading: p.loading }),
  [MapActionTypes.setMarkerLocation]: (record, p) => ({
    markers: { ...record.markers, [p.markerId]: p.location },
    markerPicks: { ...record.markerPicks, [p.markerId]: (record.markerPicks?.[p.markerId] ?? 0) + 1 },
  }),
  [MapActionTypes.setMarkerSelected]: (_record, p) => ({ markerSelected: p.markerId }),
  [MapActionTypes.setPanLocation]: (record, p) => ({
    location: p.location,
    locationPicks: (record.locationPicks ?? 0) + 1,
    ...markFor(record, 'locationFor'),
  }),
  [MapActionTypes.setRequester]: (_record, p) => ({ requester: p.requester }),
  [MapActionTypes.setResolution]: (record, p) => ({
    resolution: { ...record.resolution, current: p.resolution, ...markFor(record, 'for') },
    resolutionReports: (record.resolutionReports ?? 0) + 1,
  }),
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
  const known = mapRecord(state, payload.id);
  // Handing a map the preview no longer holds back to its form is nothing to keep.
  if (!known && type === MapActionTypes.setRequester && payload.requester === Requesters.blockForm) return state;
  const record = known ?? {};
  return {
    ...state,
    maps: { ...state.maps, [payload.id]: { ...record, ...CHANGES[type](record, payload) } },
  };
}
