// The published page: the editor's definition loaded as the model's own,
// then a deep copy of it rendered in publishing mode with its media rewritten
// relative to the published file. The model's definition is left untouched.
import { errorText } from '../webworker/responses.js';

export const PUBLISH_FAILED = 'Publish failed: ';
export const HELD_NOT_PUBLISHED = "Media outside the page's folder not published: ";

/**
 * @param {import('../webworker/pageGenerator.js').PageGenerator} generator
 * @param {import('./publishMediaManager.js').PublishMediaManager} mediaManager
 * @param {{publishFile?: string, definition?: object}} [request]
 */
export function publishPage(generator, mediaManager, { publishFile, definition } = {}) {
  const { renderer } = generator;
  try {
    if (!publishFile) throw new Error('no file to publish to');
    if (!renderer.hasTemplates()) throw new Error('the page templates have not arrived');
    generator.reinitFromDefinition(definition);
    const copy = JSON.parse(JSON.stringify(generator.definition()));
    copy.publish = true;
    const { def, transfers, held } = mediaManager.processFileCopies(copy, publishFile);
    try {
      renderer.useDefinition(def);
      const head = renderer.headData(def);
      const headHtml = renderer.renderHead(head.data);
      renderer.resetHeadingIds();
      const blocks = generator.renderBlocks(def.blocks, true, def);
      const html = renderer.renderPage({ head: headHtml, blocks, locale: def.locale });
      const result = { html, transfers };
      const warnings = [...head.warnings, ...held.map((text) => `${HELD_NOT_PUBLISHED}'${text}'`)];
      if (warnings.length > 0) result.warnings = warnings;
      return result;
    } finally {
      renderer.useDefinition(generator.definition());
    }
  } catch (err) {
    return { html: '', transfers: [], error: `${PUBLISH_FAILED}${errorText(err)}` };
  }
}
