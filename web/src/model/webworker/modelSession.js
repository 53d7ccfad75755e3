// One initialisation of the document model: the block types and media types
// the editor configured, the definition holder, the renderer, the page
// generator and the publishing media manager, wired together. A second
// initialisation builds a new session and drops the old one.
import { withDefaultBlockTypes } from '../../blocks/registry.js';
import { PageGenerator } from './pageGenerator.js';
import { PublishMediaManager } from '../publishing/publishMediaManager.js';
import { publishPage } from '../publishing/publishPage.js';
import { renderingParts } from './renderingAdapter.js';

export function createSession(init, { debug, error }, parts = renderingParts) {
  const types = withDefaultBlockTypes(init.blockType);
  const mediaManager = new PublishMediaManager({ types, mimeTypes: init.mimeTypes ?? {} });
  const context = { types, mimeTypes: init.mimeTypes ?? {}, version: init.docVersion, mediaManager, debug, error };
  const renderer = parts.renderer(context);
  const pageDef = parts.pageDef(context);
  const generator = new PageGenerator({ types, pageDef, renderer, debug, error });
  let compiledOnce = false;

  return {
    generator,
    hasCompiledTemplates: () => compiledOnce,
    compileTemplates(templates) {
      renderer.compileTemplates(templates);
      compiledOnce = true;
    },
    publish: (request) => publishPage(generator, mediaManager, request),
  };
}
