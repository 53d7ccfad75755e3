// Rewrites the media of a definition copy for publishing: each source path
// becomes a path relative to the published file, and each distinct source
// yields one Transfer {from, to}, in the order the sources are met (the page
// icon first, then the blocks top to bottom). Sources get the names that
// saving gives them, so a file already in the published media folder keeps
// its name. Held media (outside the page's folder) are not published: they
// get no transfer and no address, and are answered in `held`.
import { isHeldMediaPath, storedMediaText } from '../pagedef/heldMedia.js';
import { mimeTypeForExtension } from '../pagedef/mimeTypes.js';
import { mediaName } from '../pagedef/media.js';
import { destinationFolder, mediaFolderPath, relativeMediaPath } from './publishPaths.js';

export class PublishMediaManager {
  /**
   * @param {object} options
   * @param {import('../blockTypes/blockTypeRegistry.js').BlockTypeRegistry} options.typeRegistry
   * @param {Readonly<Record<string, string>>} options.types
   * @param {Readonly<Record<string, string>>} [options.mimeTypes]
   */
  constructor({ typeRegistry, types, mimeTypes = {} }) {
    this.typeRegistry = typeRegistry;
    this.types = types;
    this.mimeTypes = mimeTypes;
  }

  getMimeTypeFromExt(ext) {
    return mimeTypeForExtension(ext, this.mimeTypes);
  }

  // Changes `def` in place (it is the caller's own copy) and answers
  // {def, transfers, held}: `held` the stored texts of the held media.
  processFileCopies(def, publishFile) {
    const names = new Map();
    const transfers = [];
    const held = [];
    const isHeld = (source) => {
      if (!isHeldMediaPath(source)) return false;
      if (!held.includes(storedMediaText(source))) held.push(storedMediaText(source));
      return true;
    };
    const folder = destinationFolder(publishFile);
    const mediaFolder = mediaFolderPath(publishFile);
    const relative = (source) => {
      if (!names.has(source)) {
        const name = mediaName(source, { mediaFolder });
        names.set(source, name);
        transfers.push({ from: source, to: `${folder}${name}` });
      }
      return relativeMediaPath(publishFile, names.get(source));
    };

    if (def.favicon) def.favicon = isHeld(def.favicon) ? '' : relative(def.favicon);
    for (const block of def.blocks ?? []) {
      const holder = this.typeRegistry.mediaHolderOf(block, this.types);
      if (holder?.filepath) holder.src = isHeld(holder.filepath) ? '' : relative(holder.filepath);
    }
    return { def, transfers, held };
  }
}
