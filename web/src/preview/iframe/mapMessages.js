// Map commands from the editor: markers, location picking and zooming.
import { MessageTypes } from '../../shared/messages.js';
import { log } from '../../shared/log.js';
import { armPick, followZoom, standDown } from './mapRequests.js';

const GHOST_OPACITY = 0.6;
const DEFAULT_COLOUR = '#1976d2';
const ZOOM_MS = 200;
const ZOOM_FLAG_MS = 1200;

// A marker the page has not placed yet is placed from the page's
// show-marker step that carries it.
function makeMarkerVisible(broker, id, markerId) {
  if (broker.getMarker(id, markerId) || Object.keys(window.pageActions ?? {}).length === 0) return;
  for (const action of Object.values(window.pageActions)) {
    if (action?.target !== id) continue;
    const step = (action.steps ?? []).find((s) => s?.command === 'show-marker' && s.meta?.markerId === markerId);
    if (step) {
      broker.addMarker(id, step.params?.x, step.params?.y, { ...step.meta, id: markerId });
      return;
    }
  }
  log.warn('Marker could not be made visible:', markerId);
}

function placeGhost(broker, message, x, y) {
  const layer = broker.getMarker(message.id, message.markerId);
  if (layer) {
    broker.setMarkerPosition(message.id, message.markerId, x, y);
    broker.unhighlightMarker(message.id, message.markerId);
    layer.setVisible(true);
    layer.setOpacity(GHOST_OPACITY);
  } else {
    broker.addMarker(message.id, x, y, {
      id: message.markerId,
      colour: message.options?.colour ?? DEFAULT_COLOUR,
      opacity: GHOST_OPACITY,
    });
  }
}

// A pick's answer, for the editor's request: the picked point, or, when the
// map is not there to pick on, `noMap` (every point, the origin too, is a
// point of the map).
const pickAnswer = (message, point, extra = {}) => {
  const answer = { command: message.command, id: message.id, requestId: message.requestId, ...extra };
  return point ? { ...answer, payload: point } : { ...answer, noMap: true };
};

// reply(message): answers the window that asked.
export const mapCommands = {
  [MessageTypes.highlightMarker](message, broker) {
    if (!broker || !message.markerId) return;
    makeMarkerVisible(broker, message.id, message.markerId);
    broker.highlightMarker(message.id, message.markerId);
  },
  [MessageTypes.unhighlightMarker](message, broker) {
    broker?.unhighlightMarker(message.id, message.markerId);
  },
  [MessageTypes.removeMarker](message, broker) {
    broker?.removeMarker(message.id, message.markerId);
  },
  [MessageTypes.restoreMarkers](message, broker) {
    for (const marker of message.markers ?? []) {
      broker?.addMarker(message.id, marker.x, marker.y, {
        id: marker.markerId,
        colour: marker.colour ?? DEFAULT_COLOUR,
        opacity: marker.opacity ?? 1,
      });
    }
  },
  [MessageTypes.pickMapLocation](message, broker, reply) {
    armPick(broker, message, (point) => reply(pickAnswer(message, point)));
  },
  [MessageTypes.pickMarkerLocation](message, broker, reply) {
    armPick(broker, message, (point) => {
      if (point && broker.maps[message.id]) placeGhost(broker, message, point[0], point[1]);
      reply(pickAnswer(message, point, { markerId: message.markerId }));
    });
  },
  [MessageTypes.followResolution](message) {
    followZoom(message);
  },
  [MessageTypes.cancelMapRequest](message, broker) {
    standDown(broker, message);
  },
  [MessageTypes.setResolution](message, broker) {
    if (!broker?.maps?.[message.id]) {
      log.warn('[Preview] Broker has no map with ID:', message.id);
      return;
    }
    window.globalFlags.appSliderZoomChange = true;
    broker.zoom(message.id, message.resolution, ZOOM_MS);
    setTimeout(() => {
      window.globalFlags.appSliderZoomChange = false;
    }, ZOOM_FLAG_MS);
  },
};
