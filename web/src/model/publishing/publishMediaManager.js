// Rewrites the media of a definition copy for publishing: each source path
// becomes a path relative to the published file, and each distinct source
// yields one Transfer {from, to}, in the order the sources are met (the page
// icon first, then the blocks top to bottom).
import { mediaName } from './mediaName.js';
import { destinationFolder, relativeMediaPath } from './publishPaths.js';

const OCTET_STREAM = 'application/octet-stream';

export class PublishMediaManager {
  constructor({ types, mimeTypes = {} }) {
    this.types = types;
    this.mimeTypes = mimeTypes;
    this.mediaBlockTypes = new Set([types.header, types.bgImage, types.bgVideo, types.sidetext, types.sidetextRight]);
  }

  getMimeTypeFromExt(ext) {
    if (!ext) return OCTET_STREAM;
    return Object.hasOwn(this.mimeTypes, ext) ? this.mimeTypes[ext] : OCTET_STREAM;
  }

  // Changes `def` in place (it is the caller's own copy) and answers
  // {def, transfers}.
  processFileCopies(def, publishFile) {
    const names = new Map();
    const transfers = [];
    const folder = destinationFolder(publishFile);
    const relative = (source) => {
      if (!names.has(source)) {
        const name = mediaName(source);
        names.set(source, name);
        transfers.push({ from: source, to: `${folder}${name}` });
      }
      return relativeMediaPath(publishFile, names.get(source));
    };

    if (def.favicon) def.favicon = relative(def.favicon);
    for (const block of def.blocks ?? []) {
      if (!block || !this.mediaBlockTypes.has(block.type)) continue;
      if (block.filepath) block.src = relative(block.filepath);
      else if (block.video?.filepath) block.video.src = relative(block.video.filepath);
      else if (block.feature?.filepath && block.feature.type === 'image') block.feature.src = relative(block.feature.filepath);
    }
    return { def, transfers };
  }
}
