// The page's blocks by identity, and the ids the model has handed out.
// An entry is a block record or, after an edit, {id, def} with the block's
// members in `def`; lookups always yield a block record.
import equal from 'fast-deep-equal';
import { createUniqueId, randomUuid } from '../pagedef/index.js';

function asBlock(entry) {
  return entry && Object.hasOwn(entry, 'def') && !Object.hasOwn(entry, 'type')
    ? { ...entry.def, id: entry.id }
    : entry;
}

export class BlockRegistry {
  constructor({ debug = () => {}, randomId = randomUuid } = {}) {
    this.entries = [];
    this.issued = new Set();
    this.debug = debug;
    this.randomId = randomId;
  }

  clear() {
    this.entries = [];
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

  indexOf(id) {
    return this.entries.findIndex((entry) => entry.id === id);
  }

  get(id) {
    const index = this.indexOf(id);
    return index < 0 ? undefined : asBlock(this.entries[index]);
  }

  add(block) {
    this.entries.push(block);
  }

  update(block) {
    const { id, ...def } = block;
    const entry = { id, def };
    const index = this.indexOf(id);
    if (index < 0) this.entries.push(entry);
    else this.entries[index] = entry;
  }

  remove(id) {
    const index = this.indexOf(id);
    if (index >= 0) this.entries.splice(index, 1);
  }

  // Moves an entry one place (delta -1 or +1); leaves the list alone when the
  // id is unknown or the new place is outside the list.
  move(id, delta) {
    const index = this.indexOf(id);
    if (index < 0) {
      this.debug(`Could not move block, ID not found: ${id}`);
      return false;
    }
    const to = index + delta;
    if (to < 0 || to >= this.entries.length) {
      this.debug(`Cannot move block out of bounds: ${id}`);
      return false;
    }
    const [entry] = this.entries.splice(index, 1);
    this.entries.splice(to, 0, entry);
    return true;
  }

  sameBlock(a, b) {
    return equal(a, b);
  }
}
