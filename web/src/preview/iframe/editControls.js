// The edit, delete and move buttons on every block, and the reports of the
// page's anchor elements to the editor. Buttons go only on the blocks the
// preview put in (ownBlocks.js), and act on the block id it recorded for
// them, whatever the page writes into its attributes.
import { showWelcome } from './welcome.js';
import { sendPageAnchors } from './pageAnchors.js';
import { makeControl } from './previewControls.js';
import { BUTTON_SIZE, buttonHostStyle } from './controlLook.js';
import { ownBlockAround, ownBlockId, ownBlocks, onlyBlockId } from './ownBlocks.js';
import {
  appendChild,
  lastElementChildOf,
  listen,
  matches,
  parentNodeOf,
  relatedTargetOf,
  setAttribute,
  targetOf,
  toggleClass,
  weakMapGet,
  weakMapSet,
} from './capturedApi.js';
import { MessageTypes } from '../../shared/messages.js';

// block -> {buttons: {name: button}, moves: boolean, mapClear: boolean}
// button: {host, face, name, disabled}
const blockControls = new WeakMap();

const BUTTONS = {
  'btn-delete': { title: 'Delete', command: MessageTypes.removeBlock },
  'btn-edit': { title: 'Edit', command: MessageTypes.fetchBlock },
  'btn-move-up': { title: 'Move Up', command: MessageTypes.moveUp },
  'btn-move-down': { title: 'Move Down', command: MessageTypes.moveDown },
};

// The map's own controls sit in the top left corner of a map block, and of a
// right-hand side-text block with a map.
const MAP_CORNER = '.map-embed, .sidetext-right:has(.map-embed)';

let shownBlock = null;

function placeButton(button, controls) {
  const shown = shownBlock !== null && weakMapGet(blockControls, shownBlock) === controls;
  setAttribute(button.host, 'style', buttonHostStyle(button.name, { shown, mapClear: controls.mapClear }));
}

// A button acts on a real click only (previewControls.js), on the block it
// was made for, while that block is the only one with its id.
function button(name, block, controls) {
  const { title, command } = BUTTONS[name];
  const made = { name, disabled: false };
  const { host, face } = makeControl({
    className: `button ${name}`,
    title,
    hostStyle: '',
    faceClass: `button ${name}`,
    size: BUTTON_SIZE,
    pressed: true,
    action: () => {
      if (made.disabled) return null;
      const id = onlyBlockId(block);
      return id === null ? null : { command, id };
    },
  });
  made.host = host;
  made.face = face;
  placeButton(made, controls);
  controls.buttons[name] = made;
  return made;
}

function setDisabled(made, disabled) {
  if (made.disabled === disabled) return;
  made.disabled = disabled;
  toggleClass(made.host, 'disabled', disabled);
  toggleClass(made.face, 'disabled', disabled);
}

function controlsOf(block) {
  let controls = weakMapGet(blockControls, block);
  if (!controls) {
    controls = { buttons: {}, mapClear: matches(block, MAP_CORNER) };
    weakMapSet(blockControls, block, controls);
  }
  return controls;
}

// Puts the button back in its block when the page took it out.
function keepIn(block, made) {
  if (parentNodeOf(made.host) !== block) appendChild(block, made.host);
}

function addBlockControls(block) {
  const controls = controlsOf(block);
  for (const name of ['btn-delete', 'btn-edit']) keepIn(block, controls.buttons[name] ?? button(name, block, controls));
}

// `first` and `last` among the blocks that move: their buttons that would
// move them off the end are disabled.
function addMoveControls(block, first, last) {
  const controls = controlsOf(block);
  const up = controls.buttons['btn-move-up'] ?? button('btn-move-up', block, controls);
  const down = controls.buttons['btn-move-down'] ?? button('btn-move-down', block, controls);
  setDisabled(up, first);
  setDisabled(down, last);
  // Kept last in the block; moved only when something came after them.
  if (lastElementChildOf(block) !== down.host || parentNodeOf(up.host) !== block) {
    appendChild(block, up.host);
    appendChild(block, down.host);
  }
}

const isBlock = (node) => ownBlockId(node) !== undefined && node.parentNode === document.body;
const isMovable = (block) => block.tagName !== 'HEADER' && block.tagName !== 'FOOTER';

// Every block's controls, in one pass over the page.
export function initEditControls() {
  const blocks = ownBlocks();
  for (const block of blocks) addBlockControls(block);
  const movable = blocks.filter(isMovable);
  movable.forEach((block, index) => addMoveControls(block, index === 0, index >= movable.length - 1));
}

// The nearest block that moves from `node` on (itself included), walking
// the body's children one way: 'previousSibling' or 'nextSibling'.
function nearestMovable(node, step) {
  for (let at = node; at; at = at[step]) {
    if (isBlock(at) && isMovable(at)) return at;
  }
  return null;
}

function updateMoveControls(block) {
  if (!isMovable(block)) return;
  const first = !nearestMovable(block.previousSibling, 'previousSibling');
  const last = !nearestMovable(block.nextSibling, 'nextSibling');
  addMoveControls(block, first, last);
}

// One block's controls, and the move buttons of the blocks beside it, whose
// place at an end of the page may have changed with it.
function refreshAround(block) {
  addBlockControls(block);
  updateMoveControls(block);
  for (const [from, step] of [
    [block.previousSibling, 'previousSibling'],
    [block.nextSibling, 'nextSibling'],
  ]) {
    const neighbour = nearestMovable(from, step);
    if (neighbour) updateMoveControls(neighbour);
  }
}

// Beyond this many children added or removed at once (a page opened, say),
// one pass over the whole page is cheaper than one per block.
const WHOLE_PAGE_CHANGE = 16;

// The blocks a batch of changes touched: those added to the body, those
// beside an addition or removal there, and those changed inside. Null when
// the body changed so much that every block is looked at.
function touchedBlocks(records) {
  const body = document.body;
  const touched = new Set();
  let bodyChanges = 0;
  for (const record of records) {
    if (record.target === body && record.type === 'childList') {
      bodyChanges += record.addedNodes.length + record.removedNodes.length;
      if (bodyChanges > WHOLE_PAGE_CHANGE) return null;
      for (const node of record.addedNodes) if (isBlock(node)) touched.add(node);
      const before = nearestMovable(record.previousSibling, 'previousSibling');
      const after = nearestMovable(record.nextSibling, 'nextSibling');
      if (before) touched.add(before);
      if (after) touched.add(after);
    } else {
      const block = ownBlockAround(record.target);
      if (block) touched.add(block);
    }
  }
  return touched;
}

function refreshControls(records) {
  const touched = touchedBlocks(records);
  if (touched === null) {
    initEditControls();
    return;
  }
  for (const block of touched) if (isBlock(block)) refreshAround(block);
}

const ANCHOR_DELAY_MS = 50;
let anchorTimer = null;
let bodyObserver = null;

function onBodyChange(records) {
  bodyObserver.disconnect();
  if (document.body.children.length === 0) showWelcome();
  else refreshControls(records);
  clearTimeout(anchorTimer);
  anchorTimer = setTimeout(sendPageAnchors, ANCHOR_DELAY_MS);
  observeBody();
}

function observeBody() {
  bodyObserver.observe(document.body, { childList: true, subtree: true, characterData: true });
}

export function watchBodyForControls() {
  if (bodyObserver) return;
  bodyObserver = new MutationObserver(onBodyChange);
  observeBody();
}

// Stops following the body (a page's test ends with it).
export function stopWatchingBody() {
  bodyObserver?.disconnect();
  bodyObserver = null;
  clearTimeout(anchorTimer);
}

// Brings the controls up to date with the changes made so far at once,
// rather than when the observer hears of them; without the observer, with
// one pass over the page.
export function refreshEditControls() {
  if (!bodyObserver) {
    initEditControls();
    return;
  }
  const records = bodyObserver.takeRecords();
  if (records.length > 0) onBodyChange(records);
}

function showButtonsOf(block) {
  if (block === shownBlock) return;
  const before = shownBlock;
  shownBlock = block;
  for (const shown of [before, block]) {
    const controls = shown ? weakMapGet(blockControls, shown) : undefined;
    if (!controls) continue;
    for (const name in controls.buttons) placeButton(controls.buttons[name], controls);
  }
}

// While the pointer is over one of the preview's blocks, its buttons are
// shown. Followed from the window's first listeners, installed as the
// preview starts: no listener of the page keeps the author's pointer from
// them.
export function watchBlockHover() {
  listen(
    window,
    'mouseover',
    (event) => {
      if (event.isTrusted) showButtonsOf(ownBlockAround(targetOf(event)));
    },
    true,
  );
  listen(
    window,
    'mouseout',
    (event) => {
      if (event.isTrusted && relatedTargetOf(event) === null) showButtonsOf(null);
    },
    true,
  );
}
