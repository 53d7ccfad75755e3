// The "↯" marks beside the elements that start triggers. The author's click
// on one opens the interactions editor on that element's triggers. They are
// controls of the preview's own (previewControls.js), drawn where the page's
// rules do not reach, and name the block the preview put in around the
// element (ownBlocks.js).
import { makeControl } from './previewControls.js';
import { indicatorHostStyle, indicatorSize } from './controlLook.js';
import { getAttribute, removeElement } from './capturedApi.js';
import { ownBlockAround, ownBlockId } from './ownBlocks.js';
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
// The indicators drawn now.
let drawn = new Set();

export function removeTriggerIndicators() {
  for (const indicator of drawn) removeElement(indicator);
  drawn = new Set();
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

// place: 'inside' the element, in its 'corner', or 'after' it; `small`
// after a link.
function indicator(element, triggers, title, { repeats, place, small = false }) {
  const corner = place === 'corner';
  const { host } = makeControl({
    className: repeats ? 'trigger-indicator repeats' : 'trigger-indicator',
    title,
    hostStyle: indicatorHostStyle({ small, corner }),
    faceClass: ['indicator', repeats && 'repeats', small && 'small'].filter(Boolean).join(' '),
    text: INDICATOR_GLYPH,
    size: indicatorSize({ small, repeats }),
    // Acts on a real click only (previewControls.js), which the page never hears of.
    action: () => {
      // The map of the element's first trigger whose action is there.
      const actions = window.pageActions ?? {};
      const webmapId = triggers
        .map((trigger) => (Object.hasOwn(actions, trigger?.action) ? actions[trigger.action]?.target : undefined))
        .find(Boolean);
      const block = ownBlockAround(element);
      return {
        command: MessageTypes.highlightInteraction,
        elementId: getAttribute(element, 'id'),
        webmapId,
        blockId: block ? ownBlockId(block) : webmapId,
      };
    },
  });
  drawn.add(host);
  return host;
}

const placeOf = (element) => {
  if (INSIDE.has(element.tagName)) return 'inside';
  return CORNER.has(element.tagName) ? 'corner' : 'after';
};

function placeScrollIndicator(element, place, mark) {
  if (place === 'inside') {
    element.append(mark);
  } else if (place === 'corner') {
    element.style.position = 'relative';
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
      const repeats = !triggers.some((t) => t.once);
      const place = placeOf(element);
      placeScrollIndicator(element, place, indicator(element, triggers, scrollTooltip(triggers), { repeats, place }));
    }
    for (const link of document.querySelectorAll(CLICK_LINKS)) {
      const triggers = triggersOf(link.id);
      if (!triggers[0]?.action) continue;
      const name = typeof triggers[0].name === 'string' ? triggers[0].name.trim() : '';
      link.after(
        indicator(link, triggers, `Trigger: ${name || 'Unnamed'}`, { repeats: true, place: 'after', small: true }),
      );
    }
  } finally {
    // Observers are told of the changes after this task; they must still
    // see the flag then.
    queueMicrotask(() => {
      indicatorState.inserting = false;
    });
  }
}
