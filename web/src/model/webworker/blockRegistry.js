// The page's blocks by identity, and the ids the model has handed out.
// An entry is a block record or, after an edit, {id, def} with the block's
// members in `def`; lookups always yield a block record.
import equal from 'fast-deep-equal';
import { createUniqueId, randomUuid } from '../pagedef/ids.js';

function asBlock(entry) {
  return entry && Object.hasOwn(entry, 'def') && !Object.hasOwn(entry, 'type') ? { ...entry.def, id: entry.id } : entry;
}

// Entries are kept in a map by id, so every lookup and change costs the same
// on a page of ten blocks as on one of ten thousand. Page order is the
// body's business (pageBody.js), not the registry's.
export class BlockRegistry {
  /**
   * @param {object} [options]
   * @param {(text: string) => void} [options.debug]
   * @param {() => string} [options.randomId]
   */
  constructor({ debug = () => {}, randomId = randomUuid } = {}) {
    this.byId = new Map();
    this.issued = new Set();
    this.debug = debug;
    this.randomId = randomId;
  }

  // The entries, in the order they were first registered.
  get entries() {
    return [...this.byId.values()];
  }

  clear() {
    this.byId = new Map();
    this.issued.clear();
  }

  // A new lower-case UUID version 4 that has not been issued before.
  createId() {
    return createUniqueId(this.issued, this.randomId);
  }

  // Records an id that arrived with a definition, so it is never drawn again.
  claim(id) {
    if (id) this.issued.add(id);
  }

  withdraw(id) {
    this.issued.delete(id);
  }

  has(id) {
    return this.byId.has(id);
  }

  get(id) {
    return asBlock(this.byId.get(id));
  }

  add(block) {
    if (!this.byId.has(block.id)) this.byId.set(block.id, block);
  }

  update(block) {
    const { id, ...def } = block;
    this.byId.set(id, { id, def });
  }

  remove(id) {
    this.byId.delete(id);
  }

  sameBlock(a, b) {
    return equal(a, b);
  }
}
