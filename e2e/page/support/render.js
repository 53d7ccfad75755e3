// Renders a page definition into a published page for the browser tests,
// through the document model's rendering: head data, the assembled "head",
// block and "page" templates, Markdown with heading ids and trigger links.
// Fixtures give media blocks their published `src` themselves.
import { assembleTemplates } from '../../../templates/assemble.mjs';
import { blockTypeRegistry } from '../../../web/src/blocks/registry.js';
import { createRenderer, headingId as modelHeadingId, headingSlug } from '../../../web/src/model/render/index.js';

// The id the heading renderer gives the nth heading `text` of a block.
export function headingId(blockId, text, occurrence = 1) {
  return modelHeadingId(blockId, headingSlug(text), occurrence);
}

export function renderPage(definition) {
  const def = { ...structuredClone(definition), publish: true };
  const renderer = createRenderer({ typeRegistry: blockTypeRegistry, getDefinition: () => def });
  renderer.templates.compileTemplates(assembleTemplates());
  renderer.head.setThemeCss(def.themeCss ?? '');
  delete def.themeCss;
  const head = renderer.templates.renderHead(renderer.head.render(def));
  renderer.triggers.resetHeadingIds();
  const blocks = def.blocks.map((block) => renderer.templates.renderBlock(block, true)).join('\n\n');
  return renderer.templates.renderPage({ head, blocks, locale: def.locale ?? '' });
}
