// The edit, delete and move buttons on every block, and the reports of the
// page's anchor elements to the editor.
import { showWelcome } from './welcome.js';
import { sendPageAnchors } from './pageAnchors.js';
import { MessageTypes } from '../../shared/messages.js';

const hoverBound = new WeakSet();

function button(className, title, command, block) {
  const element = document.createElement('div');
  element.className = `button ${className}`;
  element.title = title;
  element.addEventListener('click', (event) => {
    event.stopPropagation();
    if (element.classList.contains('disabled')) return;
    window.sendToMain(command, { id: block.getAttribute('data-block-id') });
  });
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

function addMoveControls(block, index, count) {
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
  up.classList.toggle('disabled', index === 0);
  down.classList.toggle('disabled', index >= count - 1);
  // Kept last in the block; moved only when something came after it.
  if (block.lastElementChild !== left) block.append(left);
}

export function initEditControls() {
  const blocks = [...document.querySelectorAll('.block:not(.welcome)')];
  for (const block of blocks) {
    if (block.hasAttribute('data-block-id')) addBlockControls(block);
  }
  const movable = blocks.filter((block) => block.tagName !== 'HEADER' && block.tagName !== 'FOOTER');
  movable.forEach((block, index) => addMoveControls(block, index, movable.length));
}

const ANCHOR_DELAY_MS = 50;
let anchorTimer = null;
let bodyObserver = null;

function onBodyChange() {
  bodyObserver.disconnect();
  if (document.body.children.length === 0) showWelcome();
  else initEditControls();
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
