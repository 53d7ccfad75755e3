// The edit, delete and move buttons of the blocks, and the reports of the
// page's anchor elements to the editor. Buttons go only on the blocks the
// preview put in (ownBlocks.js), and act on the block id it recorded for
// them, whatever the page writes into its attributes. They are shown while
// the pointer is over their block, and made the first time it is: a page
// opened with many blocks waits for no buttons nobody looks at.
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

// block -> {buttons: [button], mapClear}; button: {host, face, name, disabled}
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

const isBlock = (node) => ownBlockId(node) !== undefined && node.parentNode === document.body;
const isMovable = (block) => block.tagName !== 'HEADER' && block.tagName !== 'FOOTER';

let shownBlock = null;

function placeButtons(block, controls) {
  const place = { shown: block === shownBlock, mapClear: controls.mapClear };
  for (const made of controls.buttons) setAttribute(made.host, 'style', buttonHostStyle(made.name, place));
}

// A button acts on a real click only (previewControls.js), on the block it
// was made for, while that block is the only one with its id.
function button(name, block) {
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
  return made;
}

function setDisabled(made, disabled) {
  if (made.disabled === disabled) return;
  made.disabled = disabled;
  toggleClass(made.host, 'disabled', disabled);
  toggleClass(made.face, 'disabled', disabled);
}

// The nearest block that moves from `node` on (itself included), walking
// the body's children one way: 'previousSibling' or 'nextSibling'.
function nearestMovable(node, step) {
  for (let at = node; at; at = at[step]) {
    if (isBlock(at) && isMovable(at)) return at;
  }
  return null;
}

// Brings a block's buttons up to date: in the block, last in it, Move Up
// and Move Down disabled where they would move it off an end of the page.
function updateButtons(block, controls) {
  if (isMovable(block)) {
    const [, , up, down] = controls.buttons;
    setDisabled(up, !nearestMovable(block.previousSibling, 'previousSibling'));
    setDisabled(down, !nearestMovable(block.nextSibling, 'nextSibling'));
  }
  const last = controls.buttons[controls.buttons.length - 1].host;
  if (lastElementChildOf(block) === last && controls.buttons.every((made) => parentNodeOf(made.host) === block)) return;
  for (const made of controls.buttons) appendChild(block, made.host);
}

// The buttons of a block, made the first time they are asked for.
function controlsOf(block) {
  let controls = weakMapGet(blockControls, block);
  if (!controls) {
    const names = isMovable(block) ? Object.keys(BUTTONS) : ['btn-delete', 'btn-edit'];
    controls = { buttons: names.map((name) => button(name, block)), mapClear: matches(block, MAP_CORNER) };
    weakMapSet(blockControls, block, controls);
    placeButtons(block, controls);
  }
  return controls;
}

// The buttons of a block that has them, and of the blocks beside it, whose
// place at an end of the page may have changed with it.
function refreshAround(block) {
  for (const each of [
    block,
    nearestMovable(block.previousSibling, 'previousSibling'),
    nearestMovable(block.nextSibling, 'nextSibling'),
  ]) {
    const controls = each ? weakMapGet(blockControls, each) : undefined;
    if (controls) updateButtons(each, controls);
  }
}

// The buttons of every block that has them, in one pass over the page.
export function initEditControls() {
  for (const block of ownBlocks()) {
    const controls = weakMapGet(blockControls, block);
    if (controls) updateButtons(block, controls);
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

// Brings the buttons up to date with the changes made so far at once,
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
  const hidden = before ? weakMapGet(blockControls, before) : undefined;
  if (hidden) placeButtons(before, hidden);
  if (!block) return;
  const controls = controlsOf(block);
  updateButtons(block, controls);
  placeButtons(block, controls);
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
