// Block rendering for the document model.
//
//   const renderer = createRenderer({ typeRegistry, blockTypes, mimeTypes, getDefinition, debug });
//   renderer.templates.compileTemplates(texts);          // Map or record name -> text
//   renderer.templates.renderBlock(block, publish);       // one block's HTML
//   renderer.head.render(definition);                     // head data
//   renderer.templates.renderHead(headData);              // published <head>
//   renderer.templates.renderPage({ head, blocks, locale });
//   renderer.triggers.resetHeadingIds() / resetBlockHeadingIds(id)
import { HeadRenderer } from './headData.js';
import { TemplateManager } from './templateManager.js';
import { TriggerManager } from './triggerManager.js';

export { HeadRenderer, pageMaps, triggerIndex } from './headData.js';
export { webmapEmbedUrl } from './embedUrl.js';
export { classNames, jsonForScript, overlayClasses } from './helpers.js';
export { headingId, headingSlug } from './headingIds.js';
export { TemplateManager } from './templateManager.js';
export { TriggerManager } from './triggerManager.js';

/**
 * @param {object} options
 * @param {import('../blockTypes/blockTypeRegistry.js').BlockTypeRegistry} options.typeRegistry
 * @param {Readonly<Record<string, string>>} [options.blockTypes]
 * @param {Readonly<Record<string, string>>} [options.mimeTypes]
 * @param {() => object} [options.getDefinition]
 * @param {(text: string) => void} [options.debug]
 */
export function createRenderer({ typeRegistry, blockTypes, mimeTypes, getDefinition, debug = () => {} }) {
  const triggers = new TriggerManager({ getDefinition, debug });
  const templates = new TemplateManager({ typeRegistry, blockTypes, mimeTypes, triggerManager: triggers, debug });
  const head = new HeadRenderer({ typeRegistry, blockTypes });
  return { templates, triggers, head };
}
