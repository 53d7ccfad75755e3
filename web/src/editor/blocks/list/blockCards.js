// The Add Block cards as shown for this page, in the registry's order: block
// type, icon, texts and whether disabled (a pinned type, allowed once per
// page, that the page already holds).
/** @param {import('../blockEditorRegistry.js').BlockEditorRegistry} blocks */
export function cardsForPage(blocks, definition, blockTypes, t) {
  const present = new Set((definition?.blocks ?? []).map((block) => block?.type));
  return blocks.typeRegistry.BLOCK_TYPE_MODULES.map((module) => {
    const { card } = blocks.blockEditorOf(module.role);
    const type = blockTypes[module.role];
    return {
      type,
      Icon: card.Icon,
      title: t(`block.${card.key}.title`, card.title),
      description: t(`block.${card.key}.description`, card.description),
      disabled: Boolean(module.pinned) && present.has(type),
    };
  });
}
