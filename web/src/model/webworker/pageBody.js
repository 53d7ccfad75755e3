// The ordered blocks of the page under the page rules: at most one header,
// always first; at most one footer, always last (the block types' `pinned`);
// every other block in the order it was placed. Every operation answers
// {success, blocks, ...}. Blocks are found by id through a map, and the list
// keeps its order as it changes, so no operation re-sorts the whole page.

// A page rule refused a change; its message is the whole text the editor shows.
export class PageRuleError extends Error {}

export class PageBody {
  /**
   * @param {import('../blockTypes/blockTypeRegistry.js').BlockTypeRegistry} typeRegistry
   * @param {Readonly<Record<string, string>>} types
   */
  constructor(typeRegistry, types) {
    this.typeRegistry = typeRegistry;
    this.types = types;
    this.blocks = [];
    this.byId = new Map();
  }

  clear() {
    this.blocks = [];
    this.byId = new Map();
  }

  isHeader(block) {
    return this.typeRegistry.pinnedPlaceOf(block?.type, this.types) === 'start';
  }

  isFooter(block) {
    return this.typeRegistry.pinnedPlaceOf(block?.type, this.types) === 'end';
  }

  // The refusal of a second block of the pinned type of `block`.
  taken(block) {
    return this.typeRegistry.blockTypeOf(block?.type, this.types)?.pinned?.taken;
  }

  /**
   * @param {boolean} success
   * @param {{error?: string, removed?: object, block?: object}} [extra]
   * @returns {{success: boolean, blocks: object[], error?: string, removed?: object, block?: object}}
   */
  result(success, extra = {}) {
    return { success, blocks: this.blocks, ...extra };
  }

  indexOf(id) {
    const block = this.byId.get(id);
    return block === undefined ? -1 : this.blocks.indexOf(block);
  }

  find(id) {
    return this.byId.get(id);
  }

  // Header first, footer last, the rest in their present order.
  reorder() {
    const header = this.blocks.find((b) => this.isHeader(b));
    const footer = this.blocks.find((b) => this.isFooter(b));
    const middle = this.blocks.filter((b) => !this.isHeader(b) && !this.isFooter(b));
    this.blocks = [...(header ? [header] : []), ...middle, ...(footer ? [footer] : [])];
  }

  add(block) {
    const footer = this.hasFooter();
    if (this.isFooter(block) && footer) return this.result(false, { error: this.taken(block) });
    if (this.isHeader(block) && this.hasHeader()) return this.result(false, { error: this.taken(block) });
    if (this.isHeader(block)) this.blocks.unshift(block);
    else if (footer && !this.isFooter(block)) this.blocks.splice(this.blocks.length - 1, 0, block);
    else this.blocks.push(block);
    // A second block with an id already present stays in the list, but the
    // id finds the first one, as a search from the top would.
    if (!this.byId.has(block.id)) this.byId.set(block.id, block);
    return this.result(true);
  }

  replace(block) {
    const index = this.indexOf(block.id);
    if (index < 0) return this.result(false);
    const before = this.blocks[index];
    const pinnedChanges =
      this.isHeader(block) !== this.isHeader(before) || this.isFooter(block) !== this.isFooter(before);
    if (pinnedChanges) {
      // A block may not turn into a second header or footer by an edit.
      const others = this.blocks.filter((b) => b.id !== block.id);
      if (this.isHeader(block) && others.some((b) => this.isHeader(b)))
        return this.result(false, { error: this.taken(block) });
      if (this.isFooter(block) && others.some((b) => this.isFooter(b)))
        return this.result(false, { error: this.taken(block) });
    }
    this.blocks[index] = block;
    this.byId.set(block.id, block);
    if (pinnedChanges) this.reorder();
    return this.result(true);
  }

  remove(id) {
    const index = this.indexOf(id);
    if (index < 0) return this.result(false);
    const [removed] = this.blocks.splice(index, 1);
    this.byId.delete(id);
    const twin = this.blocks.find((b) => b.id === id);
    if (twin) this.byId.set(id, twin);
    return this.result(true, { removed });
  }

  hasHeader() {
    return this.blocks.length > 0 && this.isHeader(this.blocks[0]);
  }

  hasFooter() {
    return this.blocks.length > 0 && this.isFooter(this.blocks[this.blocks.length - 1]);
  }

  canMove(index, delta) {
    if (index < 0) return false;
    const block = this.blocks[index];
    if (this.isHeader(block) || this.isFooter(block)) return false;
    const to = index + delta;
    if (to < 0 || to >= this.blocks.length) return false;
    if (delta > 0 && this.hasFooter() && to >= this.blocks.length - 1) return false;
    if (delta < 0 && this.hasHeader() && to <= 0) return false;
    return true;
  }

  move(id, delta) {
    const index = this.indexOf(id);
    if (!this.canMove(index, delta)) return this.result(false);
    const [block] = this.blocks.splice(index, 1);
    this.blocks.splice(index + delta, 0, block);
    return this.result(true, { block });
  }

  moveDown(id) {
    return this.move(id, 1);
  }

  moveUp(id) {
    return this.move(id, -1);
  }
}
