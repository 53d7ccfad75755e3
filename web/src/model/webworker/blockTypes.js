// Block roles as the model uses them. The editor sends the configured map
// with "init_msg_handlers"; a role missing from it takes the built-in value.
import { DEFAULT_BLOCK_TYPES } from '../pagedef/index.js';

export { DEFAULT_BLOCK_TYPES };

export function withDefaultBlockTypes(blockTypes) {
  return Object.freeze({ ...DEFAULT_BLOCK_TYPES, ...(blockTypes ?? {}) });
}

export function isSideText(block, types) {
  return block?.type === types.sidetext || block?.type === types.sidetextRight;
}

// The map element id a block owns: a map block's own id, or the id of a
// side-text block's featured map; null for every other block.
export function mapElementIdOf(block, types) {
  if (!block) return null;
  if (block.type === types.webmap) return block.id ?? null;
  if (isSideText(block, types) && block.feature?.type === types.webmap) {
    return block.feature.content?.id ?? null;
  }
  return null;
}

export function hasSideTextMap(block, types) {
  return isSideText(block, types) && block.feature?.type === types.webmap;
}
