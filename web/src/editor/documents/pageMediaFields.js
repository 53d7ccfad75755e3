// The members of a page definition that name media files, in the order in
// which saving and opening visit them: the page icon, then for each block the
// `filepath` of every record a block type keeps its media file in (the block
// itself, its video, its feature), whatever the block's type.
// `mediaMembers`: those block members (the block type registry's
// MEDIA_MEMBERS, '' for the block itself).

const isRecord = (value) => value !== null && typeof value === 'object' && !Array.isArray(value);

// [record, member] pairs whose member holds a non-empty text.
/** @param {ReadonlyArray<string>} mediaMembers */
export function mediaFieldsOf(definition, mediaMembers) {
  const fields = [];
  if (!isRecord(definition)) return fields;
  if (typeof definition.favicon === 'string' && definition.favicon) fields.push([definition, 'favicon']);
  const holders = mediaMembers.map((member) => (member ? (block) => block[member] : (block) => block));
  for (const block of Array.isArray(definition.blocks) ? definition.blocks : []) {
    if (!isRecord(block)) continue;
    for (const holderOf of holders) {
      const holder = holderOf(block);
      if (isRecord(holder) && typeof holder.filepath === 'string' && holder.filepath) fields.push([holder, 'filepath']);
    }
  }
  return fields;
}

// A deep copy of the definition with every media value replaced by
// rewrite(value).
export function rewriteMediaFields(definition, mediaMembers, rewrite) {
  const copy = structuredClone(definition);
  for (const [holder, member] of mediaFieldsOf(copy, mediaMembers)) holder[member] = rewrite(holder[member]);
  return copy;
}
