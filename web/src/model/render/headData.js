// The head data: the record the "head" template renders and the preview
// receives with each block message.
import { mediaAddress } from '../pagedef/media.js';
import { webmapEmbedUrl } from './embedUrl.js';

// Triggers grouped by the element that starts them: a click trigger by its
// own id, any other by its origin.
export function triggerIndex(triggers) {
  const index = {};
  for (const [triggerId, trigger] of Object.entries(triggers ?? {})) {
    const key = trigger?.type === 'click' ? triggerId : trigger?.origin;
    if (!key) continue;
    (index[key] ??= []).push({ ...trigger, triggerId });
  }
  return index;
}

// The map records of a page in page order: map blocks and side-text maps.
/**
 * @param {object[]} blocks
 * @param {import('../blockTypes/blockTypeRegistry.js').BlockTypeRegistry} typeRegistry
 * @param {Readonly<Record<string, string>>} [blockTypes]
 */
export function pageMaps(blocks, typeRegistry, blockTypes = typeRegistry.DEFAULT_BLOCK_TYPES) {
  const maps = [];
  for (const block of blocks ?? []) {
    const embedded = typeRegistry.embeddedMapOf(block, blockTypes);
    if (embedded) maps.push(embedded.map);
  }
  return maps;
}

export class HeadRenderer {
  /**
   * @param {object} options
   * @param {import('../blockTypes/blockTypeRegistry.js').BlockTypeRegistry} options.typeRegistry
   * @param {Readonly<Record<string, string>>} [options.blockTypes]
   */
  constructor({ typeRegistry, blockTypes = typeRegistry.DEFAULT_BLOCK_TYPES }) {
    this.typeRegistry = typeRegistry;
    this.blockTypes = blockTypes;
    this.themeCss = '';
  }

  setThemeCss(css) {
    this.themeCss = css ?? '';
  }

  webmapEmbedUrl(record) {
    return webmapEmbedUrl(record);
  }

  render(def) {
    const publish = def.publish ?? false;
    const maps = pageMaps(def.blocks, this.typeRegistry, this.blockTypes);
    const favicon = def.favicon ?? '';
    const head = {
      actions: def.actions ?? {},
      favicon: publish ? mediaAddress(favicon) : favicon,
      locale: def.locale ?? '',
      publish,
      themeCss: this.themeCss,
      title: def.title,
      triggers: triggerIndex(def.triggers),
      webmap: maps.length > 0,
    };
    if (head.webmap) head.embedUrls = maps.map((record) => this.webmapEmbedUrl(record));
    return head;
  }
}
