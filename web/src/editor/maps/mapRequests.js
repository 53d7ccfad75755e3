// What the editor has asked of the preview's maps: location picks and
// following a map's zoom. Every request carries an id of its own, which the
// preview's answer or report repeats; an answer counts only for a request
// that is still armed, and only the requester that made it receives it.
// A requester that goes away stands its request down, and the preview is
// told to stop; whatever arrives for it later is dropped.
//
// Picks: one at a time in the whole editor. Arming a pick stands the one
// armed before down, and a pick is answered once.
//
// Zoom: the requesters following a map's zoom form a stack (the map form,
// the interactions editor holding the map above it while it is open, a zoom
// step above that). The preview tags each report with the request on top
// of the stack when the author zoomed; a report still reaches that
// requester while its request is armed, anywhere in the stack.
import { PreviewRequests } from '../../shared/messages.js';
import { pickedPoint } from './mapStateMessages.js';

// An id no page script can guess.
export function newRequestId() {
  return [...globalThis.crypto.getRandomValues(new Uint32Array(4))]
    .map((w) => w.toString(16).padStart(8, '0'))
    .join('');
}

// send: the preview sender, send(data, command). A pick's requester gives
//   picked(point)   the picked point {x, y}, or null when the preview holds
//                   no such map
//   ended()         the request is over: answered or stood down
export function createMapRequests({ newId = newRequestId } = {}) {
  let pick = null;
  const followers = new Map();

  const stackOf = (mapId) => followers.get(mapId) ?? [];
  const topOf = (mapId) => stackOf(mapId).at(-1) ?? null;

  function standDownPick(send) {
    if (!pick) return;
    const { requestId, data, ended } = pick;
    pick = null;
    PreviewRequests.cancelMapRequest(send, { id: data.id, requestId });
    ended();
  }

  return {
    // Asks the preview for a pick: command is pick_map_location or
    // pick_marker_location, data its payload ({id, ...}). Gives the request id.
    armPick(send, command, data, { picked, ended }) {
      standDownPick(send);
      const requestId = newId();
      pick = { requestId, command, data, picked, ended };
      send({ ...data, requestId }, command);
      return requestId;
    },

    // Stands the pick down when it is still the one armed; with no id, any pick.
    cancelPick(send, requestId) {
      if (pick && (requestId === undefined || pick.requestId === requestId)) standDownPick(send);
    },

    // The preview's answer to a pick: handed to its requester when it answers
    // the armed request (its id, its command, its map and marker). Gives the
    // point taken, or null when the answer counts for nothing.
    answerPick(message) {
      const armed = pick;
      const matches =
        armed &&
        message.requestId === armed.requestId &&
        message.command === armed.command &&
        message.id === armed.data.id &&
        (armed.data.markerId === undefined || message.markerId === armed.data.markerId);
      if (!matches) return null;
      pick = null;
      const point = pickedPoint(message);
      armed.picked(point);
      armed.ended();
      return point;
    },

    // Follows the zoom of map `mapId`: onResolution(value) receives the
    // resolutions the author sets on the preview's map. Gives the request id.
    follow(send, mapId, onResolution) {
      const requestId = newId();
      followers.set(mapId, [...stackOf(mapId), { requestId, onResolution }]);
      PreviewRequests.followResolution(send, { id: mapId, requestId });
      return requestId;
    },

    unfollow(send, mapId, requestId) {
      const wasTop = topOf(mapId)?.requestId === requestId;
      const rest = stackOf(mapId).filter((follower) => follower.requestId !== requestId);
      if (rest.length > 0) followers.set(mapId, rest);
      else followers.delete(mapId);
      if (!wasTop) return;
      const next = topOf(mapId);
      if (next) PreviewRequests.followResolution(send, { id: mapId, requestId: next.requestId });
      else PreviewRequests.cancelMapRequest(send, { id: mapId, requestId });
    },

    // A resolution report: handed to the follower whose request it names,
    // while that request is armed. Gives whether one took it.
    answerReport(message) {
      const follower = stackOf(message.id).find((candidate) => candidate.requestId === message.requestId);
      if (!follower || message.requestId === undefined) return false;
      follower.onResolution(message.payload);
      return true;
    },
  };
}
