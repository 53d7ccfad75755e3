// What the editor asks of the preview's maps: a location pick, and the
// zoom reports of a map. Each request comes with the editor's `requestId`,
// which the answer or report repeats, and lasts until it is answered or the
// editor stands it down. A pick is made only by the author's own click on
// the map (authorInput.js), and a zoom is reported only when the author
// zoomed the map: whatever a page's or a map server's script does to a map
// answers no pick and reports no zoom. The requests are kept where no script
// of the page reaches them: the maps holding them are read only through the
// functions taken as the preview started (capturedApi.js).
import { authorActingOn, authorInputHandledOn, onAuthorClick } from './authorInput.js';
import { clientXOf, clientYOf, contains, mapDelete, mapForEach, mapGet, mapSet, targetOf } from './capturedApi.js';
import { drawnOnMap } from './mapPlace.js';
import { ownMapElement } from './ownBlocks.js';
import { log } from '../../shared/log.js';

const PAN_MS = 800;

// map element id -> {requestId, pan, answer(point)}
const picks = new Map();
// map element id -> requestId of the editor's follower of its zoom
const followers = new Map();

// The map's element: the one the preview put in for it (ownBlocks.js), not an
// element of the page's that took the map's id.
const elementOf = (id) => ownMapElement(id);

function setCursor(broker, id, cursor) {
  const element = broker?.maps?.[id]?.getTargetElement?.() ?? elementOf(id);
  if (element) element.style.cursor = cursor;
}

// The map's viewport, when it lies inside the map element the page holds for
// it: a map (or a patch of the page's) that names another element answers
// nothing.
function viewportOf(map, id) {
  const viewport = map.getViewport?.();
  return contains(elementOf(id), viewport) ? viewport : null;
}

// Whether `target` lies on the map itself: inside its viewport and not on
// its controls.
function onMap(map, id, target) {
  if (!contains(viewportOf(map, id), target)) return false;
  return !contains(map.getOverlayContainerStopEvent?.(), target);
}

// Whether the author's click (`event`, whose press began on `pressTarget`:
// onAuthorClick) was made on the map itself, pressed and released there,
// where the map is drawn (mapPlace.js).
export function clickedOnMap(map, id, event, pressTarget) {
  if (!onMap(map, id, pressTarget) || !onMap(map, id, targetOf(event))) return false;
  const place = {
    mapElement: elementOf(id),
    viewport: viewportOf(map, id),
    controls: map.getOverlayContainerStopEvent?.(),
  };
  return drawnOnMap(place, clientXOf(event), clientYOf(event));
}

const round2 = (value) => Math.round(value * 100) / 100;

function takeClick(broker, event, pressTarget) {
  mapForEach(picks, (pick, id) => {
    const map = broker?.maps?.[id];
    if (!map || !clickedOnMap(map, id, event, pressTarget)) return;
    const coordinate = map.getCoordinateFromPixel(map.getEventPixel(event));
    if (!Array.isArray(coordinate) || coordinate.length < 2) return;
    const x = round2(coordinate[0]);
    const y = round2(coordinate[1]);
    if (!Number.isFinite(x) || !Number.isFinite(y)) return;
    mapDelete(picks, id);
    setCursor(broker, id, 'default');
    if (pick.pan) broker.panTo(id, x, y, PAN_MS);
    pick.answer([x, y]);
  });
}

// Takes the author's clicks for the picks armed; the preview's entry calls
// it once, with the map broker it extended.
export function pickOnAuthorClicks(broker) {
  onAuthorClick((event, pressTarget) => takeClick(broker, event, pressTarget));
}

// message: {id, requestId, pan}. answer([x, y]) once the author clicks the
// map; answer(null) at once when there is no such map to click. A pick armed
// for the map before is replaced.
export function armPick(broker, message, answer) {
  const map = broker?.maps?.[message.id];
  if (!map || !map.getTargetElement?.()) {
    log.error('Cannot watch location, map not available:', message.id);
    answer(null);
    return;
  }
  mapSet(picks, message.id, { requestId: message.requestId, pan: Boolean(message.pan), answer });
  setCursor(broker, message.id, 'crosshair');
}

// message: {id, requestId}: the editor follows the map's zoom.
export function followZoom(message) {
  if (typeof message.id === 'string' && message.id) mapSet(followers, message.id, message.requestId);
}

// message: {id, requestId}: the editor no longer waits for that pick or
// follows that zoom.
export function standDown(broker, message) {
  if (mapGet(picks, message.id)?.requestId === message.requestId) {
    mapDelete(picks, message.id);
    setCursor(broker, message.id, 'default');
  }
  if (mapGet(followers, message.id) === message.requestId) mapDelete(followers, message.id);
}

// Whether a change of map `id`'s view is the author's: their input on the
// map's viewport is held or came a moment ago.
export const authorZooming = (map, id) => authorActingOn(viewportOf(map, id));

// Whether the author's input on map `id`'s viewport is being handled now.
export const authorInputOnMap = (map, id) => authorInputHandledOn(viewportOf(map, id));

// The editor's request that follows map `id`'s zoom; undefined when nobody
// follows it.
export const zoomFollowerOf = (id) => mapGet(followers, id);
