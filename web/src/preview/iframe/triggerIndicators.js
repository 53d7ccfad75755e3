// The "↯" marks beside the elements that start triggers. The author's click
// on one opens the interactions editor on that element's triggers.
import { addControl } from './previewControls.js';
import { closest, getAttribute } from './capturedApi.js';
import { MessageTypes } from '../../shared/messages.js';

export const INDICATOR_GLYPH = '\u21AF';
export const SCROLL_ELEMENTS = 'h1[id], h2[id], h3[id], h4[id], h5[id], h6[id], p[id], span[id], blockquote[id]';
export const CLICK_LINKS = 'a[id][href="javascript:void(0)"]';

const INSIDE = new Set(['A', 'SPAN', 'H1', 'H2', 'H3', 'H4', 'H5', 'H6']);
const CORNER = new Set(['P', 'BLOCKQUOTE']);

// True while indicators are being inserted, so that observers of the page
// do not take those changes for block changes.
export const indicatorState = { inserting: false };

let drawTimer = null;

export function removeTriggerIndicators() {
  for (const indicator of document.querySelectorAll('.trigger-indicator')) indicator.remove();
}

export function scheduleTriggerIndicators(delayMs) {
  clearTimeout(drawTimer);
  drawTimer = setTimeout(addTriggerIndicators, delayMs);
}

export function cancelTriggerIndicators() {
  clearTimeout(drawTimer);
}

function triggersOf(id) {
  const list = window.pageTriggers?.[id];
  return Array.isArray(list) ? list : [];
}

export function scrollTooltip(triggers) {
  const names = triggers.map((t) => (typeof t.name === 'string' ? t.name.trim() : '')).filter(Boolean);
  const base = names.length === 1 ? `Trigger: ${names[0]}` : `Triggers: ${names.join(', ')}`;
  return triggers.some((t) => t.once) ? `${base} (run once)` : base;
}

function indicator(element, triggers, title, repeats) {
  const mark = document.createElement('div');
  mark.className = repeats ? 'trigger-indicator repeats' : 'trigger-indicator';
  mark.title = title;
  mark.textContent = INDICATOR_GLYPH;
  // Acts on a real click only (previewControls.js), which the page never hears of.
  addControl(mark, () => {
    // The map of the element's first trigger whose action is there.
    const actions = window.pageActions ?? {};
    const webmapId = triggers
      .map((trigger) => (Object.hasOwn(actions, trigger?.action) ? actions[trigger.action]?.target : undefined))
      .find(Boolean);
    const block = closest(element, '[data-block-id]');
    return {
      command: MessageTypes.highlightInteraction,
      elementId: getAttribute(element, 'id'),
      webmapId,
      blockId: block ? getAttribute(block, 'data-block-id') : webmapId,
    };
  });
  return mark;
}

function placeScrollIndicator(element, mark) {
  if (INSIDE.has(element.tagName)) {
    element.append(mark);
  } else if (CORNER.has(element.tagName)) {
    element.style.position = 'relative';
    Object.assign(mark.style, { position: 'absolute', top: '0', right: '0' });
    element.append(mark);
  } else {
    element.after(mark);
  }
}

export function addTriggerIndicators() {
  indicatorState.inserting = true;
  try {
    removeTriggerIndicators();
    for (const element of document.querySelectorAll(SCROLL_ELEMENTS)) {
      const triggers = triggersOf(element.id);
      if (triggers.length === 0) continue;
      const once = triggers.some((t) => t.once);
      placeScrollIndicator(element, indicator(element, triggers, scrollTooltip(triggers), !once));
    }
    for (const link of document.querySelectorAll(CLICK_LINKS)) {
      const triggers = triggersOf(link.id);
      if (!triggers[0]?.action) continue;
      const name = typeof triggers[0].name === 'string' ? triggers[0].name.trim() : '';
      link.after(indicator(link, triggers, `Trigger: ${name || 'Unnamed'}`, true));
    }
  } finally {
    // Observers are told of the changes after this task; they must still
    // see the flag then.
    queueMicrotask(() => {
      indicatorState.inserting = false;
    });
  }
}
