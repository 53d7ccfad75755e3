// Real pointer and key input for whole-app tests: WebDriver actions move the
// mouse, press and release its primary button and type keys as a person
// does, so the page receives the pointer, mouse, click and key events a
// person's input gives. Nothing here clicks by script.
//
// By element (CSS, or XPath when the selector starts with "/"):
//   click(app, selector, { offset, what })   waits until the element is shown,
//       still and what the pointer would hit, rests the pointer on it, presses
//   hover(app, selector, { offset })          rests the pointer on it
//   typeInto(app, selector, text)             clicks a field and types into it
// By point of the window's viewport:
//   hoverAt(app, point), clickAt(app, point), centreOf(app, selector),
//   centreInFrame(app, frameSelector, selector)
// Keys: typeKeys(app, text, { replace }), pressCtrl(app, key)
// Frames: inFrame(app, steps, frameSelector), previewScript(app, script, ...args)
import { waitUntil } from './waiting.js';

const ELEMENT = 'element-6066-11e4-a52e-4f735466cecf';
const MOUSE = { type: 'pointer', id: 'mouse', parameters: { pointerType: 'mouse' } };
const CONTROL = '\uE009';

const usingOf = (selector) => (selector.startsWith('/') ? 'xpath' : 'css selector');

// The WebDriver reference of the first element the selector finds, or null
// while there is none.
export async function findElement(app, selector) {
  try {
    const found = await app.session.command('POST', '/element', { using: usingOf(selector), value: selector });
    return found?.[ELEMENT] ?? null;
  } catch (error) {
    // Gone, or going while it was looked up.
    if (error.error === 'no such element' || error.error === 'stale element reference') return null;
    throw error;
  }
}

// The web view hands input to the page in step with its drawing: while it
// still draws its first frames on a busy machine, one action can take tens
// of seconds to be taken. The limit only stops a test that would otherwise hang.
const ACTION_LIMIT_MS = 110000;

async function perform(app, source) {
  try {
    await app.session.command('POST', '/actions', { actions: [source] }, { timeoutMs: ACTION_LIMIT_MS });
  } finally {
    await app.session.command('DELETE', '/actions');
  }
}

const pointerChain = (actions) => ({ ...MOUSE, actions });
const press = [
  { type: 'pointerDown', button: 0 },
  { type: 'pointerUp', button: 0 },
];
const moveToElement = (id, offset) => ({
  type: 'pointerMove',
  duration: 0,
  origin: { [ELEMENT]: id },
  x: Math.round(offset.x),
  y: Math.round(offset.y),
});
const moveToPoint = ({ x, y }) => ({
  type: 'pointerMove',
  duration: 0,
  origin: 'viewport',
  x: Math.round(x),
  y: Math.round(y),
});

// The element's box once it is shown in the window and in every scrolling
// box around it (it is scrolled there when it is not, as a person would), no
// finite animation or transition of the document is running (drawers slide,
// dialogs grow, menus fade in), and, with `requireHit`, the element is what
// the pointer would hit at its centre plus the offset; null while not.
const STEADY_BOX = `const [element, previous, offset, requireHit] = arguments;
  if (!element || !element.isConnected) return null;
  const running = document.getAnimations().some((a) =>
    a.playState === 'running' && a.effect && a.effect.getComputedTiming().iterations !== Infinity);
  if (running) return null;
  const r = element.getBoundingClientRect();
  if (r.width === 0 || r.height === 0) return null;
  const x = r.left + r.width / 2 + offset.x;
  const y = r.top + r.height / 2 + offset.y;
  const outside = (box) => r.top < box.top || r.left < box.left || r.bottom > box.bottom || r.right > box.right;
  if (outside({ top: 0, left: 0, bottom: innerHeight, right: innerWidth })) {
    element.scrollIntoView({ block: 'center', inline: 'center' });
    return null;
  }
  for (let box = element.parentElement; box && box !== document.body; box = box.parentElement) {
    if (box.scrollHeight > box.clientHeight || box.scrollWidth > box.clientWidth) {
      const style = getComputedStyle(box);
      if (/auto|scroll/.test(style.overflowY + style.overflowX) && outside(box.getBoundingClientRect())) {
        element.scrollIntoView({ block: 'nearest', inline: 'nearest' });
        return null;
      }
    }
  }
  const hit = document.elementFromPoint(x, y);
  if (requireHit && !(hit && (element === hit || element.contains(hit)))) return null;
  const box = [Math.round(r.left), Math.round(r.top), Math.round(r.width), Math.round(r.height)];
  return previous && previous.join() === box.join() ? box : { moving: box };`;

// Waits until the element stands still in view (two looks in a row find the
// same box) and, with `requireHit`, takes the pointer; resolves its reference.
async function steadyElement(app, selector, { offset, what, requireHit }) {
  let previous = null;
  return waitUntil(what ?? `the element ${selector}`, async () => {
    const id = await findElement(app, selector);
    if (!id) return null;
    const box = await app.executeScript(STEADY_BOX, { [ELEMENT]: id }, previous, offset, requireHit).catch((error) => {
      if (error.error === 'stale element reference') return null;
      throw error;
    });
    if (Array.isArray(box)) return id;
    previous = box?.moving ?? null;
    return null;
  });
}

// Rests the pointer on the element, `offset` pixels from its centre.
export async function hover(app, selector, { offset = { x: 0, y: 0 }, what } = {}) {
  const id = await steadyElement(app, selector, { offset, what, requireHit: false });
  await perform(app, pointerChain([moveToElement(id, offset)]));
  return id;
}

// Clicks the element `offset` pixels from its centre. The pointer first rests
// on it, so that what its last position opened (a tooltip over the element)
// closes as it does for a person; the press then waits until the element is
// what the pointer hits, and comes in a chain of its own: after input went to
// another frame, a press in the same chain as the move still lands where the
// pointer was.
export async function click(app, selector, { offset = { x: 0, y: 0 }, what } = {}) {
  await hover(app, selector, { offset, what });
  const id = await steadyElement(app, selector, { offset, what, requireHit: true });
  await perform(app, pointerChain([moveToElement(id, offset)]));
  await perform(app, pointerChain([moveToElement(id, offset), ...press]));
  return id;
}

// Clicks a text field and types into it.
export async function typeInto(app, selector, text) {
  const id = await click(app, selector);
  await app.session.command('POST', `/element/${id}/value`, { text });
}

// Moves the mouse to a point of the window's viewport.
export function hoverAt(app, point) {
  return perform(app, pointerChain([moveToPoint(point)]));
}

// Clicks with the primary button at a point of the window's viewport: whatever
// lies on top there takes the click.
export function clickAt(app, point) {
  return perform(app, pointerChain([moveToPoint(point), ...press]));
}

// Runs in a page: resolves once the page's running transitions and
// animations (a drawer sliding in, a dialog growing) have ended.
const AFTER_ANIMATIONS = `const settle = () => Promise.all(document.getAnimations().map((a) => a.finished.catch(() => null)));`;

// The centre of the first element matching the CSS `selector` in the window,
// in viewport pixels, once it has stopped moving (scrolled into view first,
// as a person would); null when there is none or it is not drawn.
export async function centreOf(app, selector) {
  return app.executeAsyncScript(
    `${AFTER_ANIMATIONS}
     const [selector, done] = arguments;
     settle().then(() => {
       document.querySelector(selector)?.scrollIntoView({ block: 'nearest', inline: 'nearest' });
       return settle();
     }).then(() => {
       const element = document.querySelector(selector);
       if (!element) return done(null);
       const box = element.getBoundingClientRect();
       if (box.width === 0 || box.height === 0) return done(null);
       done({ x: box.left + box.width / 2, y: box.top + box.height / 2 });
     });`,
    selector,
  );
}

// Runs `steps` with the frame matching `frameSelector` (the preview by
// default) as the browsing context; the preview's origin cannot be reached
// from the window's own scripts.
export async function inFrame(app, steps, frameSelector = 'iframe#preview') {
  const frame = await waitUntil(`the frame ${frameSelector}`, () => findElement(app, frameSelector));
  await app.session.command('POST', '/frame', { id: { [ELEMENT]: frame } });
  try {
    return await steps();
  } finally {
    await app.session.command('POST', '/frame/parent', {});
  }
}

// Runs `script` inside the editor's preview frame.
export function previewScript(app, script, ...args) {
  return inFrame(app, () => app.executeScript(script, ...args));
}

// The centre of an element inside a frame, in the window's viewport pixels,
// and whether the frame itself finds it on top at that point; null while it
// is not drawn.
export async function centreInFrame(app, frameSelector, selector) {
  const frameBox = await app.executeScript(
    `const frame = document.querySelector(arguments[0]);
     const box = frame.getBoundingClientRect();
     return { left: box.left + frame.clientLeft, top: box.top + frame.clientTop };`,
    frameSelector,
  );
  const inner = await inFrame(
    app,
    () =>
      app.executeScript(
        `const element = document.querySelector(arguments[0]);
         if (!element) return null;
         const box = element.getBoundingClientRect();
         if (box.width === 0 || box.height === 0) return null;
         const x = box.left + box.width / 2;
         const y = box.top + box.height / 2;
         const top = document.elementFromPoint(x, y);
         return { x, y, onTop: top === element || element.contains(top) };`,
        selector,
      ),
    frameSelector,
  );
  if (!inner) return null;
  return { x: frameBox.left + inner.x, y: frameBox.top + inner.y, onTop: inner.onTop };
}

async function keys(app, steps) {
  await perform(app, { type: 'key', id: 'keyboard', actions: steps });
}

// Types `text` with real key presses into whatever has the focus; with
// `replace` it first selects everything there (Ctrl+A), so the text replaces it.
export async function typeKeys(app, text, { replace = false } = {}) {
  if (replace) await pressCtrl(app, 'a');
  const steps = [];
  for (const char of text) steps.push({ type: 'keyDown', value: char }, { type: 'keyUp', value: char });
  await keys(app, steps);
}

// Presses Ctrl with `key`, as a keyboard shortcut.
export function pressCtrl(app, key) {
  return keys(app, [
    { type: 'keyDown', value: CONTROL },
    { type: 'keyDown', value: key },
    { type: 'keyUp', value: key },
    { type: 'keyUp', value: CONTROL },
  ]);
}
