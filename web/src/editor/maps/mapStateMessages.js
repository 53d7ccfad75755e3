import { MessageTypes } from '../../shared/messages.js';
import { withShownNames } from './shownNames.js';

// Raised on the editor's document each time the preview reports a map's
// layers; the map forms end their submit progress on it.
export const MAP_LOAD_EVENT = 'map:load';

// [x, y] as the preview answers a pick, possibly as decimal texts; null when
// it is not a pair of numbers, or is the preview's [0, 0] for "no such map".
export function pickedPoint(payload) {
  if (!Array.isArray(payload) || payload.length < 2) return null;
  const x = Number(payload[0]);
  const y = Number(payload[1]);
  if (!Number.isFinite(x) || !Number.isFinite(y)) return null;
  return x === 0 && y === 0 ? null : { x, y };
}

// Handlers of the preview's map messages, by command, for the editor's
// preview listener. mapState: the value of useMapState.
export function mapStateMessageHandlers(mapState, { eventTarget = globalThis.document } = {}) {
  return {
    [MessageTypes.setMapLayers]: ({ blockId, id, payload }) => {
      mapState.setMapLayers(id, withShownNames(payload, 'Map layer'));
      eventTarget?.dispatchEvent(new CustomEvent(MAP_LOAD_EVENT, { detail: { blockId, webmapId: id } }));
    },
    [MessageTypes.setResolution]: ({ id, payload }) => mapState.setResolution(id, payload),
    [MessageTypes.pickMapLocation]: ({ id, payload }) => {
      const point = pickedPoint(payload);
      if (point) mapState.setPanLocation(id, point);
    },
    [MessageTypes.pickMarkerLocation]: ({ id, payload, markerId }) => {
      const point = pickedPoint(payload);
      if (point) mapState.setMarkerLocation(id, point, markerId);
    },
    [MessageTypes.markerClicked]: ({ id, markerId }) => mapState.setMarkerSelected(id, markerId),
  };
}
