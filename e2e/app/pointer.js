// Real pointer input for whole-app tests: WebDriver actions move the mouse
// to an element and press its primary button, so the page receives the
// pointer, mouse and click events a person's click gives.
import { waitUntil } from './waiting.js';

const ELEMENT_KEY = 'element-6066-11e4-a52e-4f735466cecf';

// Clicks the middle of the element at once (it must be there already).
export async function clickWithPointer(app, selector) {
  const element = await app.session.command('POST', '/element', { using: 'css selector', value: selector });
  if (!element?.[ELEMENT_KEY]) throw new Error(`No element for ${selector}`);
  await app.session.command('POST', '/actions', {
    actions: [
      {
        type: 'pointer',
        id: 'mouse',
        parameters: { pointerType: 'mouse' },
        actions: [
          { type: 'pointerMove', duration: 0, origin: element, x: 0, y: 0 },
          { type: 'pointerDown', button: 0 },
          { type: 'pointerUp', button: 0 },
        ],
      },
    ],
  });
  await app.session.command('DELETE', '/actions');
}

// Finds the first element matching `selector` (CSS, or XPath when it starts
// with "/"), waiting until it is there; resolves its WebDriver reference.
export function findElement(app, selector, timeoutMs = 30000) {
  const using = selector.startsWith('/') ? 'xpath' : 'css selector';
  return waitUntil(
    `the element ${selector}`,
    () => app.session.command('POST', '/element', { using, value: selector }).catch(() => null),
    timeoutMs,
  );
}

// Waits until the point (x, y) from the element's centre is in view and the
// element has stopped moving (drawers and menus slide, fade and grow in).
async function settledInView(app, selector, x, y) {
  let last = null;
  return waitUntil(`${selector} to stand still in view`, async () => {
    const element = await findElement(app, selector);
    const box = await app.executeScript(
      `const el = arguments[0];
       el.scrollIntoView({ block: 'nearest', inline: 'nearest' });
       // Still fading or growing in: not where it will be.
       for (let a = el; a; a = a.parentElement) {
         const style = getComputedStyle(a);
         if (Number(style.opacity) < 1) return null;
         if (style.transform !== 'none' && style.transform !== 'matrix(1, 0, 0, 1, 0, 0)') return null;
       }
       const r = el.getBoundingClientRect();
       return [r.left + r.width / 2 + arguments[1], r.top + r.height / 2 + arguments[2], r.width, r.height, innerWidth, innerHeight].map(Math.round);`,
      element,
      x,
      y,
    );
    if (!box) return null;
    const [px, py, width, height, viewWidth, viewHeight] = box;
    const inView = width > 0 && height > 0 && px >= 0 && py >= 0 && px < viewWidth && py < viewHeight;
    const still = last !== null && box.every((value, i) => value === last[i]);
    last = box;
    return inView && still ? element : null;
  });
}

async function pointer(app, steps) {
  await app.session.command('POST', '/actions', {
    actions: [{ type: 'pointer', id: 'mouse', parameters: { pointerType: 'mouse' }, actions: steps }],
  });
  await app.session.command('DELETE', '/actions');
}

// Moves the pointer onto the element, (x, y) pixels from its centre.
export async function hover(app, selector, { x = 0, y = 0 } = {}) {
  const element = await settledInView(app, selector, x, y);
  await pointer(app, [{ type: 'pointerMove', duration: 0, origin: element, x: Math.round(x), y: Math.round(y) }]);
}

// Clicks the element at (x, y) pixels from its centre.
export async function click(app, selector, { x = 0, y = 0 } = {}) {
  const element = await settledInView(app, selector, x, y);
  await pointer(app, [
    { type: 'pointerMove', duration: 0, origin: element, x: Math.round(x), y: Math.round(y) },
    { type: 'pointerDown', button: 0 },
    { type: 'pointerUp', button: 0 },
  ]);
}

// Runs `steps` with the preview frame as the browsing context.
export async function inPreviewFrame(app, steps, frameSelector = 'iframe#preview') {
  const frame = await findElement(app, frameSelector);
  await app.session.command('POST', '/frame', { id: frame });
  try {
    return await steps();
  } finally {
    await app.session.command('POST', '/frame/parent', {});
  }
}
