// Block-content commands: the page's blocks appended, replaced, moved and
// removed as the editor's document model renders them.
import { hasEmbedUrls, updateHead } from './headUpdate.js';
import { removeMapScripts } from './embedScripts.js';
import { removeWelcome, showWelcome } from './welcome.js';
import { refreshEditControls } from './editControls.js';
import { scheduleTriggerIndicators } from './triggerIndicators.js';
import { startMedia } from './mediaStart.js';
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

const byBlockId = (id) => `[data-block-id="${CSS.escape(id)}"]`;

// The block id a selector names: [data-block-id="ID"]; null when the
// selector does not name the attribute, '' when it names it without a value.
export function blockIdFromSelector(selector) {
  if (!/data-block-id/.test(selector)) return null;
  const match = /data-block-id\s*=\s*(?:"([^"]*)"|'([^']*)'|([^\]\s]+))/.exec(selector);
  return match ? (match[1] ?? match[2] ?? match[3] ?? '') : '';
}

export function replaceBody(data) {
  if (data.body === undefined || data.body === null) {
    log.error('[Preview] received undefined body content');
    return;
  }
  if (String(data.body).trim() === '') {
    showWelcome();
    removeMapScripts(null);
    return;
  }
  document.body.replaceChildren(...parse(data.body).children);
  startMedia(document.body);
  refreshEditControls();
}

export function appendBlock(data) {
  removeWelcome();
  const block = parse(data.body ?? '').firstElementChild;
  if (!block) return;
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
  const replacement = parse(data.body ?? '').querySelector(byBlockId(blockId));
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

export function moveBlock(data, direction) {
  const markup = parse(data.body ?? '');
  const moved = markup.querySelector('section[data-block-id]') ?? markup.querySelector('[data-block-id]');
  const blockId = moved?.getAttribute('data-block-id');
  if (!blockId) return;
  const block = document.body.querySelector(byBlockId(blockId));
  if (!block) return;
  if (direction === 'down') block.nextElementSibling?.after(block);
  else block.previousElementSibling?.before(block);
}

export function removeBlock(element) {
  const map = element.matches('.map-embed') ? element : element.querySelector('.map-embed');
  if (map) removeMapScripts(map);
  element.remove();
}
