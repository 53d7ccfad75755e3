// The page's anchor elements (links, headings and paragraphs with an id),
// which the interactions editor offers as trigger origins.
import { INDICATOR_GLYPH } from './triggerIndicators.js';
import { sendToEditor } from './editorChannel.js';
import { MessageTypes } from '../../shared/messages.js';

const ANCHORS = 'a[id], h1[id], h2[id], h3[id], h4[id], h5[id], h6[id], p[id]';
const HEADINGS = new Set(['h1', 'h2', 'h3', 'h4', 'h5', 'h6']);

export function shortText(text) {
  return text.length <= 25 ? text : `${text.slice(0, 22)}...`;
}

export function anchorLabel(tagName, id, rawText) {
  const text = rawText.trim().replace(INDICATOR_GLYPH, '').trim();
  if (tagName === 'a') return text === '' ? `Invisible link (${id})` : `Link (${text})`;
  if (HEADINGS.has(tagName)) return `Heading (${shortText(text)})`;
  return shortText(text);
}

export function findPossibleTriggers() {
  return [...document.querySelectorAll(ANCHORS)].map((element) => {
    const tagName = element.tagName.toLowerCase();
    const record = { id: element.id, label: anchorLabel(tagName, element.id, element.textContent), tagName };
    const block = element.closest('[data-block-id]');
    if (block) record.blockId = block.getAttribute('data-block-id');
    return record;
  });
}

let lastSent = null;

export function sendPageAnchors() {
  const anchors = findPossibleTriggers();
  const text = JSON.stringify(anchors);
  if (text === lastSent) return;
  lastSent = text;
  sendToEditor({ command: MessageTypes.setPageAnchors, anchors });
}
