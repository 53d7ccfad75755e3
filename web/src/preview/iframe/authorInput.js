// The author's own pointer and key input, as the browser marks it
// (isTrusted). The preview watches it with listeners on its window, in the
// capture phase, installed before any page content runs: the page's scripts
// and the map servers' embed scripts can call the maps and dispatch events
// of their own, but they can neither make such input nor keep it from
// these listeners, which run first.

// How long after the author's last input on a map a change of its view
// still counts as the author's (a zoom button's animation, a double click).
const RECENT_MS = 1000;
// How far a press may move before its release and still be a click.
const CLICK_SLOP_PX = 4;

const state = {
  last: { target: null, at: -Infinity },
  down: new Map(),
  clickHandlers: [],
};

function note(event) {
  state.last = { target: event.target, at: event.timeStamp };
}

function onPointerDown(event) {
  if (!event.isTrusted) return;
  note(event);
  if (event.button === 0) state.down.set(event.pointerId, { target: event.target, x: event.clientX, y: event.clientY });
}

function onPointerUp(event) {
  if (!event.isTrusted) return;
  note(event);
  const press = state.down.get(event.pointerId);
  state.down.delete(event.pointerId);
  if (!press || event.button !== 0) return;
  const still = Math.hypot(event.clientX - press.x, event.clientY - press.y) <= CLICK_SLOP_PX;
  if (!still) return;
  for (const handler of state.clickHandlers) handler(event, press.target);
}

function onPointerCancel(event) {
  if (event.isTrusted) state.down.delete(event.pointerId);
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

// The author is acting on `element`: a press of theirs that began inside it
// is still held, or their last input was inside it a moment ago.
export function authorActingOn(element, now = performance.now()) {
  if (!element) return false;
  for (const press of state.down.values()) if (element.contains(press.target)) return true;
  const { target, at } = state.last;
  return target instanceof Node && element.contains(target) && now - at <= RECENT_MS;
}
