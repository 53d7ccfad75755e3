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

// The part of the key that depends on the block alone, and the anchor ids
// whose interaction state completes it.
function keyBase(block, publish) {
  const { src, ...rest } = block;
  const json = JSON.stringify({ ...rest, publish: Boolean(publish) });
  const srcPart = typeof src === 'string' ? src.slice(0, SRC_KEY_LENGTH) : '';
  const anchorIds = [...new Set(Array.from(json.matchAll(ANCHOR_ID), (match) => match[1]))];
  return { base: `${json}\u0000${srcPart}`, anchorIds, last: null };
}

/**
 * @param {string[]} anchorIds
 * @param {{actions?: object, triggers?: object}} [interactions]
 */
function statesOf(anchorIds, { actions, triggers } = {}) {
  let states = '';
  for (const id of anchorIds) states += `\u0000${id}=${interactionState(id, actions, triggers)}`;
  return states;
}

export function renderKey(block, publish, interactions = {}) {
  const { base, anchorIds } = keyBase(block, publish);
  return `${base}${statesOf(anchorIds, interactions)}`;
}

// Least recently used entries go first once the limit is passed, so a long
// session of edits cannot grow the worker without bound.
//
// The model never changes a block record in place (an edit stores a new
// record), so the key's block part is worked out once per record and the
// record's last render is kept beside it: a page redrawn after an edit of one
// block costs one render and a look at every other block's anchors, not a
// JSON text and a key search per block.
export class RenderCache {
  constructor(limit = DEFAULT_CACHE_LIMIT) {
    this.limit = limit;
    this.entries = new Map();
    this.bases = [new WeakMap(), new WeakMap()];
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

  partOf(block, publish) {
    const bases = this.bases[publish ? 1 : 0];
    let part = bases.get(block);
    if (!part) {
      part = keyBase(block, publish);
      bases.set(block, part);
    }
    return part;
  }

  // Whether the block renders differently under the interactions `after`
  // than under `before` (an anchor of it changed state).
  rendersDifferently(block, publish, before, after) {
    const { anchorIds } = this.partOf(block, publish);
    return anchorIds.length > 0 && statesOf(anchorIds, before) !== statesOf(anchorIds, after);
  }

  // The cached HTML of the block, rendered through `render` on a miss.
  through(block, publish, interactions, render) {
    const part = this.partOf(block, publish);
    const states = statesOf(part.anchorIds, interactions);
    if (part.last && part.last.states === states) return part.last.html;
    const key = `${part.base}${states}`;
    let html = this.get(key);
    if (html === undefined) {
      html = render(block, publish);
      this.set(key, html);
    }
    part.last = { states, html };
    return html;
  }
}
