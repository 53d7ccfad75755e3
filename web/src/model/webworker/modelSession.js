// One initialisation of the document model: the block types and media types
// the editor configured, the definition holder, the renderer, the page
// generator and the publishing media manager, wired together. A second
// initialisation builds a new session and drops the old one. The block
// types' registry (`typeRegistry`) is the one the worker's entry handed in.
import { PageGenerator } from './pageGenerator.js';
import { PublishMediaManager } from '../publishing/publishMediaManager.js';
import { publishPage } from '../publishing/publishPage.js';
import { renderingParts } from './renderingAdapter.js';

export function createSession(init, { typeRegistry, debug, error }, parts = renderingParts) {
  const types = typeRegistry.withDefaultBlockTypes(init.blockType);
  const mimeTypes = init.mimeTypes ?? {};
  const mediaManager = new PublishMediaManager({ typeRegistry, types, mimeTypes });
  const context = { typeRegistry, types, mimeTypes, version: init.docVersion, mediaManager, debug, error };
  const renderer = parts.renderer(context);
  const pageDef = parts.pageDef(context);
  const generator = new PageGenerator({ typeRegistry, types, pageDef, renderer, debug, error });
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
