// Real pointer and key input at points of the window (pointer.js works by
// element): WebDriver actions move the mouse, press and release it as a user
// does, so whatever lies on top at that point takes the click; points inside
// a frame are found in the window's coordinates.
const MOUSE = { type: 'pointer', id: 'mouse', parameters: { pointerType: 'mouse' } };

async function perform(app, steps) {
  try {
    await app.session.command('POST', '/actions', { actions: [{ ...MOUSE, actions: steps }] });
  } finally {
    await app.session.command('DELETE', '/actions');
  }
}

const moveTo = ({ x, y }) => ({
  type: 'pointerMove',
  duration: 0,
  origin: 'viewport',
  x: Math.round(x),
  y: Math.round(y),
});

// Moves the mouse to a point of the window's viewport.
export function hoverAt(app, point) {
  return perform(app, [moveTo(point)]);
}

// Clicks with the left button at a point of the window's viewport.
export function clickAt(app, point) {
  return perform(app, [moveTo(point), { type: 'pointerDown', button: 0 }, { type: 'pointerUp', button: 0 }]);
}

// Runs in a page: resolves once the page's running transitions and
// animations (a drawer sliding in, a dialog growing) have ended.
const AFTER_ANIMATIONS = `const settle = () => Promise.all(document.getAnimations().map((a) => a.finished.catch(() => null)));`;

// The centre of the first element matching `selector` in the window, in
// viewport pixels, once it has stopped moving (scrolled into view first, as a
// user would); null when there is none or it is not drawn.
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

// Clicks the centre of the element matching `selector` in the window.
export async function clickElement(app, selector) {
  const point = await centreOf(app, selector);
  if (!point) throw new Error(`Nothing drawn to click at ${selector}`);
  await clickAt(app, point).catch((error) => {
    throw new Error(`${error.message} (clicking ${selector} at ${JSON.stringify(point)})`);
  });
  return point;
}

// Runs `script` inside the frame matching `frameSelector` (the preview's
// origin cannot be reached from the window's own scripts).
export async function inFrame(app, frameSelector, script, ...args) {
  const frame = await app.session.command('POST', '/element', { using: 'css selector', value: frameSelector });
  await app.session.command('POST', '/frame', { id: frame });
  try {
    return await app.executeScript(script, ...args);
  } finally {
    await app.session.command('POST', '/frame/parent', {});
  }
}

// The centre of an element inside a frame, in the window's viewport pixels,
// and whether the frame itself finds it on top at that point.
export async function centreInFrame(app, frameSelector, selector) {
  const frameBox = await app.executeScript(
    `const frame = document.querySelector(arguments[0]);
     const box = frame.getBoundingClientRect();
     return { left: box.left + frame.clientLeft, top: box.top + frame.clientTop };`,
    frameSelector,
  );
  const inner = await inFrame(
    app,
    frameSelector,
    `const element = document.querySelector(arguments[0]);
     if (!element) return null;
     const box = element.getBoundingClientRect();
     if (box.width === 0 || box.height === 0) return null;
     const x = box.left + box.width / 2;
     const y = box.top + box.height / 2;
     const top = document.elementFromPoint(x, y);
     return { x, y, onTop: top === element || element.contains(top) };`,
    selector,
  );
  if (!inner) return null;
  return { x: frameBox.left + inner.x, y: frameBox.top + inner.y, onTop: inner.onTop };
}

const CONTROL = '\uE009';

// Types `text` with real key presses into whatever has the focus; with
// `replace` it first selects everything there (Ctrl+A), so the text replaces it.
export async function typeKeys(app, text, { replace = false } = {}) {
  if (replace) await pressCtrl(app, 'a');
  const steps = [];
  for (const char of text) steps.push({ type: 'keyDown', value: char }, { type: 'keyUp', value: char });
  await typeKeysRaw(app, steps);
}

// Presses Ctrl with `key`, as a keyboard shortcut.
export function pressCtrl(app, key) {
  return typeKeysRaw(app, [
    { type: 'keyDown', value: CONTROL },
    { type: 'keyDown', value: key },
    { type: 'keyUp', value: key },
    { type: 'keyUp', value: CONTROL },
  ]);
}

async function typeKeysRaw(app, steps) {
  try {
    await app.session.command('POST', '/actions', { actions: [{ type: 'key', id: 'keyboard', actions: steps }] });
  } finally {
    await app.session.command('DELETE', '/actions');
  }
}
