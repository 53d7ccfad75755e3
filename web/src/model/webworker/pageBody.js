// The ordered blocks of the page under the page rules: at most one header,
// always first; at most one footer, always last (the block types' `pinned`);
// every other block in the order it was placed. Every operation answers
// {success, blocks, ...}.
import { blockTypeOfRole, pinnedPlaceOf } from '../../blocks/registry.js';

// A page rule refused a change; its message is the whole text the editor shows.
export class PageRuleError extends Error {}

const HEADER_EXISTS = blockTypeOfRole('header').pinned.taken;
const FOOTER_EXISTS = blockTypeOfRole('footer').pinned.taken;

export class PageBody {
  constructor(types) {
    this.types = types;
    this.blocks = [];
  }

  clear() {
    this.blocks = [];
  }

  isHeader(block) {
    return pinnedPlaceOf(block?.type, this.types) === 'start';
  }

  isFooter(block) {
    return pinnedPlaceOf(block?.type, this.types) === 'end';
  }

  result(success, extra = {}) {
    return { success, blocks: this.blocks, ...extra };
  }

  indexOf(id) {
    return this.blocks.findIndex((block) => block.id === id);
  }

  find(id) {
    const index = this.indexOf(id);
    return index < 0 ? undefined : this.blocks[index];
  }

  // Header first, footer last, the rest in their present order.
  reorder() {
    const header = this.blocks.find((b) => this.isHeader(b));
    const footer = this.blocks.find((b) => this.isFooter(b));
    const middle = this.blocks.filter((b) => !this.isHeader(b) && !this.isFooter(b));
    this.blocks = [...(header ? [header] : []), ...middle, ...(footer ? [footer] : [])];
  }

  add(block) {
    if (this.isFooter(block) && this.blocks.some((b) => this.isFooter(b))) {
      return this.result(false, { error: FOOTER_EXISTS });
    }
    if (this.isHeader(block) && this.blocks.some((b) => this.isHeader(b))) {
      return this.result(false, { error: HEADER_EXISTS });
    }
    this.blocks.push(block);
    this.reorder();
    return this.result(true);
  }

  replace(block) {
    const index = this.indexOf(block.id);
    if (index < 0) return this.result(false);
    const before = this.blocks[index];
    if (this.isHeader(block) !== this.isHeader(before) || this.isFooter(block) !== this.isFooter(before)) {
      // A block may not turn into a second header or footer by an edit.
      const others = this.blocks.filter((b) => b.id !== block.id);
      if (this.isHeader(block) && others.some((b) => this.isHeader(b))) return this.result(false, { error: HEADER_EXISTS });
      if (this.isFooter(block) && others.some((b) => this.isFooter(b))) return this.result(false, { error: FOOTER_EXISTS });
    }
    this.blocks[index] = block;
    this.reorder();
    return this.result(true);
  }

  remove(id) {
    const index = this.indexOf(id);
    if (index < 0) return this.result(false);
    const [removed] = this.blocks.splice(index, 1);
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
