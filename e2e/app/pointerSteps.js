// Stricter real-input steps for views with tooltips, slides and the preview
// frame: a click waits until the element is what the pointer would hit (no
// tooltip or closing dialog over it, no transition running), rests the
// pointer on it first, and presses in a chain of its own; typing goes to the
// clicked field. Nothing here clicks by script. See pointer.js for the
// plain steps.
import { waitUntil } from './waiting.js';

const ELEMENT = 'element-6066-11e4-a52e-4f735466cecf';

// The WebDriver reference of the element the CSS selector (or, with
// `using: 'xpath'`, the XPath) finds, or null.
export async function findElement(app, selector, using = 'css selector') {
  try {
    const found = await app.session.command('POST', '/element', { using, value: selector });
    return found?.[ELEMENT] ?? null;
  } catch (error) {
    // Gone, or going while it was looked up.
    if (error.error === 'no such element' || error.error === 'stale element reference') return null;
    throw error;
  }
}

// The element's box once it is shown in the window (it is scrolled there
// when it is not), no finite animation or transition of
// the document is running (sidebar views slide in), and the element is what
// the pointer would hit at its centre (plus the offset); null while not.
const STEADY_BOX = `const [element, previous, offset, requireHit] = arguments;
  if (!element || !element.isConnected) return null;
  const running = document.getAnimations().some((a) =>
    a.playState === 'running' && a.effect && a.effect.getComputedTiming().iterations !== Infinity);
  if (running) return null;
  const r = element.getBoundingClientRect();
  if (r.width === 0 || r.height === 0) return null;
  const x = r.left + r.width / 2 + (offset?.x ?? 0);
  const y = r.top + r.height / 2 + (offset?.y ?? 0);
  if (r.top < 0 || r.left < 0 || r.bottom > innerHeight || r.right > innerWidth) {
    element.scrollIntoView({ block: 'center', inline: 'center' });
    return null;
  }
  const hit = document.elementFromPoint(x, y);
  if (requireHit && !(hit && (element === hit || element.contains(hit)))) return null;
  const box = [Math.round(r.left), Math.round(r.top), Math.round(r.width), Math.round(r.height)];
  return previous && previous.join() === box.join() ? box : { moving: box };`;

async function steadyElement(app, selector, using, what, offset, requireHit = true) {
  let previous = null;
  return waitUntil(what ?? `the element ${selector}`, async () => {
    const id = await findElement(app, selector, using);
    if (!id) return null;
    const box = await app
      .executeScript(STEADY_BOX, { [ELEMENT]: id }, previous, offset ?? null, requireHit)
      .catch((error) => {
        if (error.error === 'stale element reference') return null;
        throw error;
      });
    if (Array.isArray(box)) return id;
    previous = box?.moving ?? null;
    return null;
  });
}

// Presses the primary button `offset` pixels from the element's centre. The
// pointer first moves there on its own: after input went to another frame,
// a press in the same chain as the move still lands where the pointer was.
const pointer = (actions) => ({ type: 'pointer', id: 'mouse', parameters: { pointerType: 'mouse' }, actions });
const moveAction = (id, offset = { x: 0, y: 0 }) => ({
  type: 'pointerMove',
  duration: 0,
  origin: { [ELEMENT]: id },
  x: offset.x,
  y: offset.y,
});

async function moveTo(app, id, offset) {
  await app.session.command('POST', '/actions', { actions: [pointer([moveAction(id, offset)])] });
}

export async function pressAt(app, id, offset = { x: 0, y: 0 }) {
  const move = moveAction(id, offset);
  await moveTo(app, id, offset);
  await app.session.command('POST', '/actions', {
    actions: [pointer([move, { type: 'pointerDown', button: 0 }, { type: 'pointerUp', button: 0 }])],
  });
  await app.session.command('DELETE', '/actions');
}

// Waits for the element to be shown and still, scrolled into view as the
// user would before pressing it, then clicks it.
// The pointer first rests on the element, so that what its last position
// opened (a tooltip over the element) closes as it does for the user.
export async function click(app, selector, { using = 'css selector', offset, what } = {}) {
  const shown = await steadyElement(app, selector, using, what, offset, false);
  await moveTo(app, shown, offset);
  const id = await steadyElement(app, selector, using, what, offset);
  await pressAt(app, id, offset);
  return id;
}

// Clicks a text field and types into it.
export async function typeInto(app, selector, text) {
  const id = await click(app, selector);
  await app.session.command('POST', `/element/${id}/value`, { text });
}
