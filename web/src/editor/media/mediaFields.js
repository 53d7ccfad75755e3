// Where each media-bearing block keeps its media path and, while editing, its
// data address: the holder record inside the block and the two field names.
//   image blocks (header, bg-image):  block.filepath / block.src
//   video block (bg-video):           block.video.filepath / block.video.src
//   side text with an image feature:  block.feature.filepath / block.feature.src

const IMAGE_FEATURE = 'image';

// Returns the record that holds `filepath` and `src` for this block, or null
// when the block carries no medium of its own.
export function mediaHolderOf(block, blockTypes) {
  if (!block || typeof block !== 'object') return null;
  switch (block.type) {
    case blockTypes.header:
    case blockTypes.bgImage:
      return block;
    case blockTypes.bgVideo:
      return isRecord(block.video) ? block.video : null;
    case blockTypes.sidetext:
    case blockTypes.sidetextRight:
      return isRecord(block.feature) && block.feature.type === IMAGE_FEATURE ? block.feature : null;
    default:
      return null;
  }
}

// A copy of the block whose media holder is replaced by `change(holder)`.
export function withMediaHolder(block, blockTypes, change) {
  const holder = mediaHolderOf(block, blockTypes);
  if (!holder) return block;
  if (holder === block) return change({ ...block });
  const key = block.type === blockTypes.bgVideo ? 'video' : 'feature';
  return { ...block, [key]: change({ ...holder }) };
}

function isRecord(value) {
  return value !== null && typeof value === 'object' && !Array.isArray(value);
}
