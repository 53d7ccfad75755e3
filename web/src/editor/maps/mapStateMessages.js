import { MessageTypes } from '../../shared/messages.js';
import { withShownNames } from './shownNames.js';

// Raised on the editor's document each time the preview reports a map's
// layers; the map forms end their submit progress on it.
export const MAP_LOAD_EVENT = 'map:load';

// The point a pick answer carries: [x, y], possibly as decimal texts, any
// point the map has (its origin (0, 0) too); null when the preview answers
// that it holds no such map (`noMap`), or the payload is not a pair of numbers.
/** @param {{payload?: unknown, noMap?: boolean}} [answer] */
export function pickedPoint({ payload, noMap } = {}) {
  if (noMap === true || !Array.isArray(payload) || payload.length < 2) return null;
  const x = Number(payload[0]);
  const y = Number(payload[1]);
  return Number.isFinite(x) && Number.isFinite(y) ? { x, y } : null;
}

// Handlers of the preview's map messages, by command, for the editor's
// preview listener. mapState: the value of useMapState. A pick's answer
// counts only for the request that is armed for it, and goes to its
// requester; a zoom report reaches the follower it names (mapRequests.js).
export function mapStateMessageHandlers(mapState, { eventTarget = globalThis.document } = {}) {
  return {
    [MessageTypes.setMapLayers]: ({ blockId, id, payload }) => {
      mapState.setMapLayers(id, withShownNames(payload, 'Map layer'));
      eventTarget?.dispatchEvent(new CustomEvent(MAP_LOAD_EVENT, { detail: { blockId, webmapId: id } }));
    },
    [MessageTypes.setResolution]: ({ id, payload, requestId }) => {
      mapState.setResolution(id, payload);
      const value = mapState.getResolution(id);
      if (value !== null) mapState.requests.answerReport({ id, requestId, payload: value });
    },
    [MessageTypes.pickMapLocation]: (message) => {
      const point = mapState.requests.answerPick(message);
      if (point) mapState.setPanLocation(message.id, point);
    },
    [MessageTypes.pickMarkerLocation]: (message) => {
      const point = mapState.requests.answerPick(message);
      if (point) mapState.setMarkerLocation(message.id, point, message.markerId);
    },
    [MessageTypes.markerClicked]: ({ id, markerId }) => mapState.setMarkerSelected(id, markerId),
  };
}
