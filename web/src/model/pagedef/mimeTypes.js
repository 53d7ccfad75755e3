// Media types by file extension (exact letter case).
export const DEFAULT_MIME_TYPES = Object.freeze({
  jpg: 'image/jpeg',
  png: 'image/png',
  webp: 'image/webp',
  mp4: 'video/mp4',
  ogg: 'video/ogg',
  ogv: 'video/ogg',
  webm: 'video/webm',
});

export const UNKNOWN_MIME_TYPE = 'application/octet-stream';

/**
 * @param {string} ext
 * @param {Readonly<Record<string, string>>} [mimeTypes]
 */
export function mimeTypeForExtension(ext, mimeTypes = DEFAULT_MIME_TYPES) {
  return (ext && Object.hasOwn(mimeTypes, ext) && mimeTypes[ext]) || UNKNOWN_MIME_TYPE;
}
