import { extensionOf } from '../paths/paths.js';
import { mimeTypeForExtension } from './mediaTypes.js';
import { PLACEHOLDER_IMAGE, PLACEHOLDER_PATH } from './placeholder.js';
import { mediaHolderOf, withMediaHolder } from '../../blocks/registry.js';
import { log } from '../../shared/log.js';

const SOURCE_MARK = '{SRC}';

// Turns media paths into data addresses (read once per path through the
// media reader, normally the open_file_b64 command, then cached), puts them
// into blocks and rendered HTML for display, and takes them out again before
// a definition is stored or saved.
export class MediaManager {
  #reading = new Map();

  constructor(blockTypes, readMedia, cache = new Map()) {
    this.blockTypes = blockTypes;
    this.readMedia = readMedia;
    this.cache = cache;
  }

  clear() {
    this.cache.clear();
  }

  getMimeTypeFromExt(extension) {
    return mimeTypeForExtension(extension);
  }

  async loadMedia(path, readMedia = this.readMedia) {
    if (this.cache.has(path)) return this.cache.get(path);
    if (path === PLACEHOLDER_PATH) return this.#remember(path, PLACEHOLDER_IMAGE);
    // Redraws ask for the same medium several times at once: read it once.
    if (!this.#reading.has(path)) {
      const reading = this.#read(path, readMedia).finally(() => this.#reading.delete(path));
      this.#reading.set(path, reading);
    }
    return this.#reading.get(path);
  }

  async #read(path, readMedia) {
    try {
      const base64 = await readMedia(path);
      return this.#remember(path, `data:${mimeTypeForExtension(extensionOf(path))};base64,${base64}`);
    } catch (error) {
      log.warn(`Failed to load media (${path}):`, error);
      return this.#remember(path, PLACEHOLDER_IMAGE);
    }
  }

  stripMedia(definition) {
    if (!definition || !Array.isArray(definition.blocks)) return definition;
    return { ...definition, blocks: definition.blocks.map((block) => this.stripBlock(block)) };
  }

  stripBlock(block) {
    const holder = mediaHolderOf(block, this.blockTypes);
    if (!holder || !Object.hasOwn(holder, 'src')) return block;
    return withMediaHolder(block, this.blockTypes, ({ src: _src, ...rest }) => rest);
  }

  async restoreMedia(definition) {
    if (definition && Array.isArray(definition.blocks)) {
      await Promise.all(definition.blocks.map((block) => this.restoreBlockMedia(block)));
    }
    return definition;
  }

  async restoreBlockMedia(block) {
    const holder = mediaHolderOf(block, this.blockTypes);
    if (holder && holder.filepath && !holder.src) {
      holder.src = await this.loadMedia(holder.filepath);
    }
    return block;
  }

  // `html` is a rendered page {head, body}; every "{SRC}" inside a block's
  // element becomes that block's data address. Only the blocks present in
  // the markup are looked at, each once.
  async inlineMedia(html, definition) {
    if (!html || html.body == null || !definition || !Array.isArray(definition.blocks)) return html;
    if (!String(html.body).includes(SOURCE_MARK)) return html;
    const doc = new DOMParser().parseFromString(html.body, 'text/html');
    const blocks = new Map();
    for (const block of definition.blocks) if (block && !blocks.has(block.id)) blocks.set(block.id, block);
    await Promise.all(
      [...firstElementsById(doc)].map(async ([id, element]) => {
        const holder = mediaHolderOf(blocks.get(id), this.blockTypes);
        if (!holder || !holder.filepath) return;
        const address = await this.loadMedia(holder.filepath);
        element.outerHTML = element.outerHTML.replaceAll(SOURCE_MARK, address);
      }),
    );
    return { ...html, body: doc.body.innerHTML };
  }

  #remember(path, address) {
    this.cache.set(path, address);
    return address;
  }
}

// The first element of each block id, in one pass over the markup.
function firstElementsById(doc) {
  const elements = new Map();
  for (const element of doc.querySelectorAll('[data-block-id]')) {
    const id = element.getAttribute('data-block-id');
    if (!elements.has(id)) elements.set(id, element);
  }
  return elements;
}
