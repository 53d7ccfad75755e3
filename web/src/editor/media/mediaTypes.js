// Media types by file extension (lower case only): the document model's own
// table, which the editor also hands it at start-up.
import { DEFAULT_MIME_TYPES, UNKNOWN_MIME_TYPE, mimeTypeForExtension } from '../../model/pagedef/mimeTypes.js';

export const MIME_TYPES = DEFAULT_MIME_TYPES;
export const UNKNOWN_MEDIA_TYPE = UNKNOWN_MIME_TYPE;
export { mimeTypeForExtension };

// The images an author may choose for a block.
export const IMAGE_EXTENSIONS = Object.freeze(['jpg', 'png', 'webp']);
