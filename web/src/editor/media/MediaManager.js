import { extensionOf } from '../paths/paths.js';
import { mimeTypeForExtension } from './mediaTypes.js';
import { PLACEHOLDER_IMAGE, PLACEHOLDER_PATH } from './placeholder.js';
import { isHeldMediaPath } from '../../model/pagedef/heldMedia.js';
import { PAGE_LIMITS } from '../../model/pagedef/pageLimits.js';
import { ReadLimitError, tooLargeOf } from '../backend/fileTooLarge.js';
import { MEDIA_PIECE_BYTES } from '../backend/backendApi.js';
import { log } from '../../shared/log.js';

const SOURCE_MARK = '{SRC}';

// Turns media paths into data addresses (read once per path through the
// media reader, normally the open_file_b64 command, then cached), puts them
// into blocks and rendered HTML for display, and takes them out again before
// a definition is stored or saved. `typeRegistry` tells where each block
// type keeps its medium.
//
// A medium is held whole, several times over (its address, the preview's
// markup, the decoded picture or video), so what is read is bounded: the
// reader refuses a medium above the medium limit by its size, and the media
// read since the last clear() may hold `pageMediaBytes` together: each read
// is given what it may take (readMedia(path, maxBytes) fails with a
// ReadLimitError past it). Either shows as the placeholder and is told to
// the listeners of onRefused. Media of up to `smallBytes` (most of them)
// are read side by side, each taking that much of what is left while it is
// read; a larger one is then read whole, one after another, with what is
// left.
export class MediaManager {
  #reading = new Map();
  #oneByOne = Promise.resolve();
  #heldBytes = 0;
  #reservedBytes = 0;
  #waitingForRoom = [];
  /** @type {{path: string, reason: 'too-large' | 'page-media', size?: number, limit: number}[]} */
  #refused = [];
  #refusalListeners = new Set();

  /**
   * @param {import('../../model/blockTypes/blockTypeRegistry.js').BlockTypeRegistry} typeRegistry
   * @param {Readonly<Record<string, string>>} blockTypes
   * @param {(path: string, maxBytes?: number) => Promise<unknown>} readMedia
   * @param {Map<string, string>} [cache]
   * @param {{pageMediaBytes?: number, smallBytes?: number}} [bounds]
   */
  constructor(
    typeRegistry,
    blockTypes,
    readMedia,
    cache = new Map(),
    { pageMediaBytes = PAGE_LIMITS.pageMediaBytes, smallBytes = MEDIA_PIECE_BYTES } = {},
  ) {
    this.typeRegistry = typeRegistry;
    this.blockTypes = blockTypes;
    this.readMedia = readMedia;
    this.cache = cache;
    this.pageMediaBytes = pageMediaBytes;
    this.smallBytes = smallBytes;
  }

  clear() {
    this.cache.clear();
    this.#heldBytes = 0;
    this.#refused = [];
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

  async loadMedia(path, readMedia = this.readMedia) {
    if (this.cache.has(path)) return this.cache.get(path);
    // A held path (outside the page's folder) is never read: it shows as the placeholder.
    if (path === PLACEHOLDER_PATH || isHeldMediaPath(path)) return this.#remember(path, PLACEHOLDER_IMAGE);
    // Redraws ask for the same medium several times at once: read it once.
    if (!this.#reading.has(path)) {
      const reading = this.#read(path, readMedia).finally(() => this.#reading.delete(path));
      this.#reading.set(path, reading);
    }
    return this.#reading.get(path);
  }

  // What the page's media may still take beside what they hold and what the
  // small reads under way may take.
  #leftBytes() {
    return this.pageMediaBytes - this.#heldBytes - this.#reservedBytes;
  }

  async #read(path, readMedia) {
    // A small read waits for room beside the reads under way.
    while (this.#leftBytes() < this.smallBytes && this.#reservedBytes > 0) await this.#roomReleased();
    if (this.#leftBytes() >= this.smallBytes) {
      this.#reservedBytes += this.smallBytes;
      try {
        return this.#keep(path, await readMedia(path, this.smallBytes));
      } catch (error) {
        if (!(error instanceof ReadLimitError)) return this.#failed(path, error);
      } finally {
        this.#releaseBytes(this.smallBytes);
      }
    }
    const read = this.#oneByOne.then(() => this.#readWhole(path, readMedia));
    this.#oneByOne = read.catch(() => {});
    return read;
  }

  // A whole read waits for the small reads under way, whose room comes back
  // as they end (most of it: a small medium holds less than it was given),
  // and keeps what is left to itself while it reads.
  async #readWhole(path, readMedia) {
    try {
      while (this.#reservedBytes > 0) await this.#roomReleased();
      const left = this.#leftBytes();
      if (left <= 0) throw new ReadLimitError(0);
      this.#reservedBytes += left;
      try {
        return this.#keep(path, await readMedia(path, left));
      } finally {
        this.#releaseBytes(left);
      }
    } catch (error) {
      return this.#failed(path, error);
    }
  }

  // Resolves at the next end of a read under way.
  #roomReleased() {
    return new Promise((resolve) => this.#waitingForRoom.push(resolve));
  }

  #releaseBytes(bytes) {
    this.#reservedBytes -= bytes;
    for (const resolve of this.#waitingForRoom.splice(0)) resolve();
  }

  #keep(path, text) {
    const base64 = String(text);
    this.#heldBytes += Math.floor((base64.length * 3) / 4);
    return this.#remember(path, `data:${mimeTypeForExtension(extensionOf(path))};base64,${base64}`);
  }

  #failed(path, error) {
    log.warn(`Failed to load media (${path}):`, error);
    const tooLarge = tooLargeOf(error);
    if (error instanceof ReadLimitError) this.#refuse({ path, reason: 'page-media', limit: this.pageMediaBytes });
    else if (tooLarge) this.#refuse({ path, reason: 'too-large', ...tooLarge });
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
  // element becomes that block's data address. Only the blocks present in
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
  // document, element by element.
  // The address goes into the parts as it is and the markup is joined once:
  // an address may be a video of a hundred megabytes.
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
