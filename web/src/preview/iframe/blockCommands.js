// Block-content commands: the page's blocks appended, replaced, moved and
// removed as the editor's document model renders them.
import { hasEmbedUrls, updateHead } from './headUpdate.js';
import { removeMapScripts } from './embedScripts.js';
import { removeWelcome, showWelcome } from './welcome.js';
import { refreshEditControls } from './editControls.js';
import { scheduleTriggerIndicators } from './triggerIndicators.js';
import { startMedia } from './mediaStart.js';
import { ownBlock, ownBlockId, recordBlock } from './ownBlocks.js';
import { putInPieces, splitIntoPieces } from './bodyPieces.js';
import { log } from '../../shared/log.js';

// Markup parsed without running it: scripts of author HTML stay inert. A
// refresh of the page's own is dropped: in the preview it would take the
// document away from the editor, which gives the page a new one, where the
// refresh comes again.
function parse(markup) {
  const template = document.createElement('template');
  template.innerHTML = markup;
  for (const refresh of template.content.querySelectorAll('meta[http-equiv="refresh" i]')) refresh.remove();
  return template.content;
}

// The blocks of parsed markup: its top-level elements with a block id, each
// recorded as the preview's own before it joins the document.
function recordedBlocks(content) {
  const blocks = [];
  for (const element of content.children) if (recordBlock(element) !== null) blocks.push(element);
  return blocks;
}

// The block id a selector names: [data-block-id="ID"]; null when the
// selector does not name the attribute, '' when it names it without a value.
export function blockIdFromSelector(selector) {
  if (!/data-block-id/.test(selector)) return null;
  const match = /data-block-id\s*=\s*(?:"([^"]*)"|'([^']*)'|([^\]\s]+))/.exec(selector);
  return match ? (match[1] ?? match[2] ?? match[3] ?? '') : '';
}

// The whole body last put in, all of it, while no block has changed since:
// the same body again (a theme change draws the whole page anew) leaves the
// page as it is, rather than read and lay out a long page once more.
let shownBody = null;

// The page's whole body. A long page's blocks after the first piece go in
// a piece at a time (bodyPieces.js): `filled()` is called once they are all
// in, and the function returned, when there is one, drops the pieces not in
// yet. A short page is in on return, and nothing is returned.
export function replaceBody(data, filled = () => {}) {
  if (data.body === undefined || data.body === null) {
    log.error('[Preview] received undefined body content');
    return null;
  }
  const body = String(data.body);
  if (body === shownBody) return null;
  shownBody = null;
  if (body.trim() === '') {
    showWelcome();
    removeMapScripts(null);
    return null;
  }
  // The page shown goes before the new one is read: a long page is not held
  // twice. Nothing is drawn in between.
  const scrolled = keepScroll();
  document.body.replaceChildren();
  const content = parse(body);
  recordedBlocks(content);
  const { first, rest } = splitIntoPieces([...content.children]);
  const putIn = (piece) => {
    document.body.append(...piece);
    for (const element of piece) startMedia(element);
    refreshEditControls();
    scrolled.restore();
  };
  putIn(first);
  if (!rest) {
    shownBody = body;
    return null;
  }
  return putInPieces(rest, {
    put: putIn,
    done: () => {
      shownBody = body;
      filled();
    },
  });
}

// Where the author had scrolled the page to, restored as the new page's
// pieces make it long enough again, until the author scrolls elsewhere.
function keepScroll() {
  const wanted = window.scrollY;
  let set = null;
  return {
    restore() {
      const now = window.scrollY;
      if (wanted === 0 || now === wanted || (set !== null && now !== set)) return;
      window.scrollTo(0, wanted);
      set = window.scrollY;
    },
  };
}

export function appendBlock(data) {
  shownBody = null;
  removeWelcome();
  const block = parse(data.body ?? '').firstElementChild;
  if (!block) return;
  recordBlock(block);
  const body = document.body;
  const tag = block.tagName;
  const footer = body.querySelector(':scope > footer');
  if (tag === 'HEADER') {
    body.prepend(block);
  } else if (tag === 'FOOTER') {
    footer?.remove();
    body.append(block);
  } else if (footer) {
    footer.before(block);
  } else {
    body.append(block);
  }
  startMedia(block);
  if (hasEmbedUrls(data.head)) updateHead(data.head, block, 'append');
}

export function replaceBlock(data, selector, current) {
  shownBody = null;
  removeWelcome();
  if (!current) {
    log.error('Cannot replace block, not found in document');
    return;
  }
  const blockId = blockIdFromSelector(selector);
  if (!blockId) {
    log.error('Replace block failed, no block ID found in selector:', selector);
    return;
  }
  const replacement = recordedBlocks(parse(data.body ?? '')).find((block) => ownBlockId(block) === blockId);
  if (!replacement) {
    log.error('Replace block failed, block ID not found in model update:', blockId);
    return;
  }
  current.replaceWith(replacement);
  startMedia(replacement);
  if (hasEmbedUrls(data.head)) updateHead(data.head, replacement, 'replace');
  refreshEditControls();
  setTimeout(() => scheduleTriggerIndicators(0), 10);
}

// The nearest of the preview's blocks beside `block`, walking one way:
// 'previousElementSibling' or 'nextElementSibling'.
function besideOwn(block, step) {
  for (let at = block[step]; at; at = at[step]) if (ownBlockId(at) !== undefined) return at;
  return null;
}

export function moveBlock(data, direction) {
  shownBody = null;
  const [moved] = recordedBlocks(parse(data.body ?? ''));
  const blockId = moved ? ownBlockId(moved) : null;
  if (!blockId) return;
  const block = ownBlock(blockId);
  if (!block) return;
  if (direction === 'down') besideOwn(block, 'nextElementSibling')?.after(block);
  else besideOwn(block, 'previousElementSibling')?.before(block);
}

export function removeBlock(element) {
  shownBody = null;
  const map = element.matches('.map-embed') ? element : element.querySelector('.map-embed');
  if (map) removeMapScripts(map);
  element.remove();
}
