// Rendered block HTML by key. The key is the full text the block renders
// from, never a short hash of it, so two blocks can never share an entry.
//
// A block's HTML also depends on the page's interactions: an anchor whose id
// is a click trigger renders as a live link only while the trigger's action
// exists. The key therefore ends with the state of every anchor id the block
// mentions: no trigger, trigger without action, or trigger with action.
//
// A top-level `src` (an inline image while editing) enters the key by its
// first 80 characters only; nested sources stay whole in the JSON text.
const SRC_KEY_LENGTH = 80;
const ANCHOR_ID = /id=\\"([^"\\]+)\\"/g;

export const DEFAULT_CACHE_LIMIT = 4096;

function interactionState(id, actions, triggers) {
  const trigger = triggers && Object.hasOwn(triggers, id) ? triggers[id] : undefined;
  if (!trigger) return '-';
  return actions && trigger.action != null && Object.hasOwn(actions, trigger.action) ? 'A' : 'T';
}

export function renderKey(block, publish, { actions, triggers } = {}) {
  const { src, ...rest } = block;
  const json = JSON.stringify({ ...rest, publish: Boolean(publish) });
  const srcPart = typeof src === 'string' ? src.slice(0, SRC_KEY_LENGTH) : '';
  let states = '';
  const seen = new Set();
  for (const match of json.matchAll(ANCHOR_ID)) {
    const id = match[1];
    if (seen.has(id)) continue;
    seen.add(id);
    states += `\u0000${id}=${interactionState(id, actions, triggers)}`;
  }
  return `${json}\u0000${srcPart}${states}`;
}

// Least recently used entries go first once the limit is passed, so a long
// session of edits cannot grow the worker without bound.
export class RenderCache {
  constructor(limit = DEFAULT_CACHE_LIMIT) {
    this.limit = limit;
    this.entries = new Map();
  }

  get size() {
    return this.entries.size;
  }

  get(key) {
    const html = this.entries.get(key);
    if (html !== undefined) {
      this.entries.delete(key);
      this.entries.set(key, html);
    }
    return html;
  }

  set(key, html) {
    this.entries.delete(key);
    this.entries.set(key, html);
    if (this.entries.size > this.limit) {
      this.entries.delete(this.entries.keys().next().value);
    }
  }

  // The cached HTML of the block, rendered through `render` on a miss.
  through(block, publish, interactions, render) {
    const key = renderKey(block, publish, interactions);
    const cached = this.get(key);
    if (cached !== undefined) return cached;
    const html = render(block, publish);
    this.set(key, html);
    return html;
  }
}
