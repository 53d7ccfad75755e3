// Heading ids: "heading-" and a base-36 code of block id, slug and occurrence.
import { hashForHeadingId } from '../../shared/messages.js';

// Lower case, trimmed, every run of characters other than letters, digits
// and "_" replaced by one "-".
export function headingSlug(html) {
  return String(html).toLowerCase().trim().replace(/\W+/g, '-');
}

export function headingId(scope, slug, occurrence) {
  return `heading-${hashForHeadingId(`${scope}:${slug}:${occurrence}`)}`;
}

// Occurrence counters per block id and slug.
export class HeadingCounters {
  constructor() {
    this.blocks = new Map();
  }

  // The occurrence number for this slug in this block, advancing the counter.
  take(blockId, slug) {
    let slugs = this.blocks.get(blockId);
    if (!slugs) this.blocks.set(blockId, (slugs = new Map()));
    const n = slugs.get(slug) ?? 1;
    slugs.set(slug, n + 1);
    return n;
  }

  reset() {
    this.blocks.clear();
  }

  resetBlock(blockId) {
    this.blocks.delete(blockId);
  }
}
