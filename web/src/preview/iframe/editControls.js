// The edit, delete and move buttons on every block, and the reports of the
// page's anchor elements to the editor.
import { showWelcome } from './welcome.js';
import { sendPageAnchors } from './pageAnchors.js';
import { addControl } from './previewControls.js';
import { getAttribute, matches } from './capturedApi.js';
import { MessageTypes } from '../../shared/messages.js';

const hoverBound = new WeakSet();

// A button acts on a real click only (previewControls.js), on the block it
// was made for.
function button(className, title, command, block) {
  const element = document.createElement('div');
  element.className = `button ${className}`;
  element.title = title;
  addControl(element, () =>
    matches(element, '.disabled') ? null : { command, id: getAttribute(block, 'data-block-id') },
  );
  element.addEventListener('mousedown', () => {
    element.classList.add('clicked');
    element.classList.remove('highlight');
  });
  element.addEventListener('mouseenter', () => element.classList.add('highlight'));
  const release = () => element.classList.remove('clicked', 'highlight');
  element.addEventListener('mouseup', release);
  element.addEventListener('mouseleave', release);
  return element;
}

function showControls(block, display) {
  for (const controls of block.querySelectorAll('.controls')) controls.style.display = display;
}

function addBlockControls(block) {
  if (!block.querySelector(':scope > .controls:not(.left)')) {
    const controls = document.createElement('div');
    controls.className = 'controls';
    controls.append(
      button('btn-delete', 'Delete', MessageTypes.removeBlock, block),
      button('btn-edit', 'Edit', MessageTypes.fetchBlock, block),
    );
    block.append(controls);
  }
  if (!hoverBound.has(block)) {
    hoverBound.add(block);
    block.addEventListener('mouseenter', () => showControls(block, 'block'));
    block.addEventListener('mouseleave', () => showControls(block, 'none'));
  }
}

// `first` and `last` among the blocks that move: their buttons that would
// move them off the end are disabled.
function addMoveControls(block, first, last) {
  let left = block.querySelector(':scope > .controls.left');
  if (!left) {
    left = document.createElement('div');
    left.className = 'controls left';
  }
  let up = left.querySelector('.btn-move-up');
  if (!up) {
    up = button('btn-move-up', 'Move Up', MessageTypes.moveUp, block);
    left.append(up);
  }
  let down = left.querySelector('.btn-move-down');
  if (!down) {
    down = button('btn-move-down', 'Move Down', MessageTypes.moveDown, block);
    left.append(down);
  }
  up.classList.toggle('disabled', first);
  down.classList.toggle('disabled', last);
  // Kept last in the block; moved only when something came after it.
  if (block.lastElementChild !== left) block.append(left);
}

const BLOCKS = '.block:not(.welcome)';
const isBlock = (node) => node?.nodeType === 1 && node.matches(BLOCKS);
const isMovable = (block) => block.tagName !== 'HEADER' && block.tagName !== 'FOOTER';

// Every block's controls, in one pass over the page.
export function initEditControls() {
  const blocks = [...document.querySelectorAll(BLOCKS)];
  for (const block of blocks) {
    if (block.hasAttribute('data-block-id')) addBlockControls(block);
  }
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
  if (block.hasAttribute('data-block-id')) addBlockControls(block);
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
      const element = record.target.nodeType === 1 ? record.target : record.target.parentElement;
      const block = element?.closest(BLOCKS);
      if (block) touched.add(block);
    }
  }
  return touched;
}

function refreshControls(records) {
  const touched = touchedBlocks(records);
  if (touched === null || [...touched].some((block) => block.parentElement !== document.body)) {
    initEditControls();
    return;
  }
  for (const block of touched) if (block.isConnected) refreshAround(block);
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
