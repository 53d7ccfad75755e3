import { mimeTypeForExtension } from './mediaTypes.js';
import { PLACEHOLDER_IMAGE, PLACEHOLDER_PATH } from './placeholder.js';
import { isHeldMediaPath } from '../../model/pagedef/heldMedia.js';
import { PAGE_LIMITS } from '../../model/pagedef/pageLimits.js';
import { tooLargeOf } from '../backend/fileTooLarge.js';
import { log } from '../../shared/log.js';

const SOURCE_MARK = '{SRC}';

// Turns media paths into the addresses the preview and the block forms show
// them by, puts them into blocks and rendered HTML for display, and takes
// them out again before a definition is stored or saved. Each path is
// registered once with the media registrar (normally the shell's media
// server, backend.registerMedia: it answers {address, size}, an address that
// serves that file alone and cannot be guessed, and the engine reads the
// file through it as it shows it, a video as it plays), then cached.
// `typeRegistry` tells where each block type keeps its medium.
//
// The media registered since the last clear() may hold `pageMediaBytes`
// together; the registrar refuses a medium above the medium limit by its
// size. Either shows as the placeholder and is told to the listeners of
// onRefused. clear() tells `releaseMedia` (when given), so that the
// addresses of the page before answer nothing once another page comes.
export class MediaManager {
  #reading = new Map();
  #heldBytes = 0;
  // Counts the clear() calls: a registration answered after one belongs to
  // the page before and is not kept.
  #page = 0;
  /** @type {{path: string, reason: 'too-large' | 'page-media', size?: number, limit: number}[]} */
  #refused = [];
  #refusalListeners = new Set();

  /**
   * @param {import('../../model/blockTypes/blockTypeRegistry.js').BlockTypeRegistry} typeRegistry
   * @param {Readonly<Record<string, string>>} blockTypes
   * @param {(path: string) => Promise<{address: string, size: number}>} registerMedia
   * @param {Map<string, string>} [cache]
   * @param {{pageMediaBytes?: number, releaseMedia?: (() => Promise<unknown>) | null}} [options]
   */
  constructor(
    typeRegistry,
    blockTypes,
    registerMedia,
    cache = new Map(),
    { pageMediaBytes = PAGE_LIMITS.pageMediaBytes, releaseMedia = null } = {},
  ) {
    this.typeRegistry = typeRegistry;
    this.blockTypes = blockTypes;
    this.registerMedia = registerMedia;
    this.cache = cache;
    this.pageMediaBytes = pageMediaBytes;
    this.releaseMedia = releaseMedia;
  }

  clear() {
    this.cache.clear();
    this.#reading.clear();
    this.#page += 1;
    this.#heldBytes = 0;
    this.#refused = [];
    // Asked at once, so that the shell hears it before any registration of
    // the page that comes next.
    if (this.releaseMedia) {
      try {
        Promise.resolve(this.releaseMedia()).catch((error) => this.#releaseFailed(error));
      } catch (error) {
        this.#releaseFailed(error);
      }
    }
  }

  #releaseFailed(error) {
    log.warn('[MediaManager] Failed to release the media of the page before:', error);
  }

  // The media refused since the last clear(), in order: {path, reason:
  // "too-large" (with the medium's `size` and the medium `limit`) or
  // "page-media" (with the page's `limit`)}.
  get refused() {
    return [...this.#refused];
  }

  // Calls `listener(refused)` each time a medium is refused; answers the
  // function that stops it.
  onRefused(listener) {
    this.#refusalListeners.add(listener);
    return () => this.#refusalListeners.delete(listener);
  }

  getMimeTypeFromExt(extension) {
    return mimeTypeForExtension(extension);
  }

  async loadMedia(path, registerMedia = this.registerMedia) {
    if (this.cache.has(path)) return this.cache.get(path);
    // A held path (outside the page's folder) is never read: it shows as the placeholder.
    if (path === PLACEHOLDER_PATH || isHeldMediaPath(path)) return this.#remember(path, PLACEHOLDER_IMAGE);
    // Redraws ask for the same medium several times at once: register it once.
    if (!this.#reading.has(path)) {
      const reading = this.#register(path, registerMedia).finally(() => {
        if (this.#reading.get(path) === reading) this.#reading.delete(path);
      });
      this.#reading.set(path, reading);
    }
    return this.#reading.get(path);
  }

  async #register(path, registerMedia) {
    const page = this.#page;
    let registered;
    try {
      registered = await registerMedia(path);
    } catch (error) {
      return page === this.#page ? this.#failed(path, error) : PLACEHOLDER_IMAGE;
    }
    const { address, size } = registered ?? {};
    if (page !== this.#page) return typeof address === 'string' ? address : PLACEHOLDER_IMAGE;
    if (typeof address !== 'string') return this.#failed(path, new Error('The medium got no address'));
    const bytes = Number(size) || 0;
    if (this.#heldBytes + bytes > this.pageMediaBytes) {
      log.warn(`Failed to load media (${path}):`, `the page's media would pass ${this.pageMediaBytes} bytes`);
      this.#refuse({ path, reason: 'page-media', limit: this.pageMediaBytes });
      return this.#remember(path, PLACEHOLDER_IMAGE);
    }
    this.#heldBytes += bytes;
    return this.#remember(path, address);
  }

  #failed(path, error) {
    log.warn(`Failed to load media (${path}):`, error);
    const tooLarge = tooLargeOf(error);
    if (tooLarge) this.#refuse({ path, reason: 'too-large', ...tooLarge });
    return this.#remember(path, PLACEHOLDER_IMAGE);
  }

  #refuse(refusal) {
    this.#refused.push(refusal);
    const refused = this.refused;
    for (const listener of [...this.#refusalListeners]) listener(refused);
  }

  stripMedia(definition) {
    if (!definition || !Array.isArray(definition.blocks)) return definition;
    return { ...definition, blocks: definition.blocks.map((block) => this.stripBlock(block)) };
  }

  stripBlock(block) {
    const holder = this.typeRegistry.mediaHolderOf(block, this.blockTypes);
    if (!holder || !Object.hasOwn(holder, 'src')) return block;
    return this.typeRegistry.withMediaHolder(block, this.blockTypes, ({ src: _src, ...rest }) => rest);
  }

  async restoreMedia(definition) {
    if (definition && Array.isArray(definition.blocks)) {
      await Promise.all(definition.blocks.map((block) => this.restoreBlockMedia(block)));
    }
    return definition;
  }

  async restoreBlockMedia(block) {
    const holder = this.typeRegistry.mediaHolderOf(block, this.blockTypes);
    if (holder && holder.filepath && !holder.src) {
      holder.src = await this.loadMedia(holder.filepath);
    }
    return block;
  }

  // `html` is a rendered page {head, body}; every "{SRC}" inside a block's
  // element becomes the address of that block's medium. Only the blocks present in
  // the markup are looked at, each once.
  async inlineMedia(html, definition) {
    const sites = this.#mediaSites(html, definition);
    if (!sites) return html;
    const addresses = await Promise.all(sites.map((site) => this.loadMedia(site.path)));
    return this.#withAddresses(html, definition, sites, addresses);
  }

  // The same as inlineMedia when every medium it needs has been read
  // already, without waiting; null when one has still to be read.
  inlineCachedMedia(html, definition) {
    const sites = this.#mediaSites(html, definition);
    if (!sites) return html;
    if (!sites.every((site) => this.cache.has(site.path))) return null;
    return this.#withAddresses(
      html,
      definition,
      sites,
      sites.map((site) => this.cache.get(site.path)),
    );
  }

  // Where the media go, found in the markup text: each block element runs
  // from its opening tag to the next block's, and its first element is the
  // one of its id. [{start, end, path}] for the blocks with a medium; null
  // when the markup has no "{SRC}".
  #mediaSites(html, definition) {
    if (!html || html.body == null || !definition || !Array.isArray(definition.blocks)) return null;
    const body = String(html.body);
    if (!body.includes(SOURCE_MARK)) return null;
    const cuts = [];
    const firsts = new Map();
    for (const match of body.matchAll(BLOCK_ID_ATTRIBUTE)) {
      const cut = { start: body.lastIndexOf('<', match.index), id: match[1] };
      if (!firsts.has(cut.id)) firsts.set(cut.id, cut);
      cuts.push(cut);
    }
    const paths = new Map();
    for (const block of definition.blocks) {
      const id = block ? escapedId(block.id) : null;
      if (id === null || !firsts.has(id) || paths.has(id)) continue;
      const holder = this.typeRegistry.mediaHolderOf(block, this.blockTypes);
      paths.set(id, holder && holder.filepath ? holder.filepath : null);
    }
    const sites = [];
    cuts.forEach((cut, i) => {
      const path = firsts.get(cut.id) === cut ? paths.get(cut.id) : null;
      if (path) sites.push({ start: cut.start, end: cuts[i + 1]?.start ?? body.length, path });
    });
    return sites;
  }

  // The markup with each site's marks replaced by its address. A "{SRC}"
  // left over means markup the text view cannot follow (block markup
  // nested in a block, say): then the media are put in through a parsed
  // document, element by element. The markup is joined once.
  #withAddresses(html, definition, sites, addresses) {
    const body = String(html.body);
    const parts = [];
    let at = 0;
    sites.forEach((site, i) => {
      parts.push(body.slice(at, site.start));
      body
        .slice(site.start, site.end)
        .split(SOURCE_MARK)
        .forEach((piece, j) => (j === 0 ? parts.push(piece) : parts.push(addresses[i], piece)));
      at = site.end;
    });
    parts.push(body.slice(at));
    const inlined = parts.join('');
    if (!inlined.includes(SOURCE_MARK)) return { ...html, body: inlined };
    return { ...html, body: this.#inlineByElements(body, definition) };
  }

  #inlineByElements(body, definition) {
    const doc = new DOMParser().parseFromString(body, 'text/html');
    const elements = firstElementsById(doc);
    for (const block of definition.blocks) {
      const element = block && elements.get(block.id);
      if (!element) continue;
      elements.delete(block.id);
      const holder = this.typeRegistry.mediaHolderOf(block, this.blockTypes);
      const address = holder && holder.filepath ? this.cache.get(holder.filepath) : undefined;
      if (address) element.outerHTML = element.outerHTML.replaceAll(SOURCE_MARK, address);
    }
    return doc.body.innerHTML;
  }

  #remember(path, address) {
    this.cache.set(path, address);
    return address;
  }
}

const BLOCK_ID_ATTRIBUTE = /data-block-id="([^"]*)"/g;
const ESCAPES = { '&': '&amp;', '<': '&lt;', '>': '&gt;', '"': '&quot;', "'": '&#x27;', '`': '&#x60;', '=': '&#x3D;' };

// A block id as the templates write it into an attribute.
function escapedId(id) {
  return String(id).replace(/[&<>"'`=]/g, (character) => ESCAPES[character]);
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
