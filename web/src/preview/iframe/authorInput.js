// The author's own pointer and key input, as the browser marks it
// (isTrusted). The preview watches it with listeners on its window, in the
// capture phase, installed before any page content runs: the page's scripts
// and the map servers' embed scripts can call the maps and dispatch events
// of their own, but they can neither make such input nor keep it from
// these listeners, which run first.
import {
  buttonOf,
  clientXOf,
  clientYOf,
  contains,
  currentEvent,
  hypot,
  mapDelete,
  mapForEach,
  mapGet,
  mapSet,
  now,
  pointerIdOf,
  targetOf,
  timeStampOf,
  typeOf,
  uncurried,
} from './capturedApi.js';

// How long after the author's last input on a map a change of its view
// still counts as the author's. (An animation that the input's own handling
// started counts as theirs to its end, however late its frames come:
// authorInputHandledOn.)
const RECENT_MS = 1000;
// The author's input whose handling can start a change of a map's view: a
// zoom button's click, a double click, the end of a pinch, a key.
const INPUT_TYPES = new Set(['pointerdown', 'pointerup', 'click', 'dblclick', 'keydown']);
const setHas = uncurried(Set.prototype.has);
// How far a press may move before its release and still be a click.
const CLICK_SLOP_PX = 4;

// What the listeners read of an event goes through the functions taken as
// the preview started (capturedApi.js), never through the event's own
// getters or the page's prototypes.
const state = {
  last: { target: null, at: -Infinity },
  down: new Map(),
  clickHandlers: [],
};

function note(event) {
  state.last = { target: targetOf(event), at: timeStampOf(event) };
}

function onPointerDown(event) {
  if (!event.isTrusted) return;
  note(event);
  if (buttonOf(event) === 0)
    mapSet(state.down, pointerIdOf(event), { target: targetOf(event), x: clientXOf(event), y: clientYOf(event) });
}

function onPointerUp(event) {
  if (!event.isTrusted) return;
  note(event);
  const id = pointerIdOf(event);
  const press = mapGet(state.down, id);
  mapDelete(state.down, id);
  if (!press || buttonOf(event) !== 0) return;
  const still = hypot(clientXOf(event) - press.x, clientYOf(event) - press.y) <= CLICK_SLOP_PX;
  if (!still) return;
  const handlers = state.clickHandlers;
  for (let i = 0; i < handlers.length; i += 1) handlers[i](event, press.target);
}

function onPointerCancel(event) {
  if (event.isTrusted) mapDelete(state.down, pointerIdOf(event));
}

function onOtherInput(event) {
  if (event.isTrusted) note(event);
}

let watching = false;

// Installs the listeners; the preview's entry calls it first of all.
export function watchAuthorInput(target = window) {
  if (watching) return;
  watching = true;
  target.addEventListener('pointerdown', onPointerDown, true);
  target.addEventListener('pointerup', onPointerUp, true);
  target.addEventListener('pointercancel', onPointerCancel, true);
  // The wheel is left out: over the preview's maps it scrolls the page, and
  // the scroll triggers it sets off move the maps on the page's behalf.
  for (const type of ['keydown', 'dblclick']) target.addEventListener(type, onOtherInput, true);
}

// handler(event, pressTarget) for each click of the author: a press and
// release of the primary button at one spot. `event` is the release.
export function onAuthorClick(handler) {
  state.clickHandlers.push(handler);
}

// The author's own input inside `element` is being handled now: the event
// whose listeners run is one the browser made, however long after the input
// the machine gets to it.
export function authorInputHandledOn(element) {
  const event = currentEvent();
  return Boolean(event?.isTrusted) && setHas(INPUT_TYPES, typeOf(event)) && contains(element, targetOf(event));
}

// The author is acting on `element`: a press of theirs that began inside it
// is still held, or their last input was inside it a moment ago.
export function authorActingOn(element, at = now()) {
  if (!element) return false;
  let pressed = false;
  mapForEach(state.down, (press) => {
    pressed ||= contains(element, press.target);
  });
  if (pressed) return true;
  const { target, at: last } = state.last;
  return contains(element, target) && at - last <= RECENT_MS;
}
