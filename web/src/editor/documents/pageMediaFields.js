import { MEDIA_MEMBERS } from '../../blocks/registry.js';

// The members of a page definition that name media files, in the order in
// which saving and opening visit them: the page icon, then for each block the
// `filepath` of every record a block type keeps its media file in (the block
// itself, its video, its feature), whatever the block's type.
const BLOCK_HOLDERS = MEDIA_MEMBERS.map((member) => (member ? (block) => block[member] : (block) => block));

const isRecord = (value) => value !== null && typeof value === 'object' && !Array.isArray(value);

// [record, member] pairs whose member holds a non-empty text.
export function mediaFieldsOf(definition) {
  const fields = [];
  if (!isRecord(definition)) return fields;
  if (typeof definition.favicon === 'string' && definition.favicon) fields.push([definition, 'favicon']);
  for (const block of Array.isArray(definition.blocks) ? definition.blocks : []) {
    if (!isRecord(block)) continue;
    for (const holderOf of BLOCK_HOLDERS) {
      const holder = holderOf(block);
      if (isRecord(holder) && typeof holder.filepath === 'string' && holder.filepath) fields.push([holder, 'filepath']);
    }
  }
  return fields;
}

// A deep copy of the definition with every media value replaced by
// rewrite(value).
export function rewriteMediaFields(definition, rewrite) {
  const copy = structuredClone(definition);
  for (const [holder, member] of mediaFieldsOf(copy)) holder[member] = rewrite(holder[member]);
  return copy;
}
