// Media types by file extension (lower case only). The same table goes to the
// document model when it starts.
export const MIME_TYPES = Object.freeze({
  jpg: 'image/jpeg',
  png: 'image/png',
  webp: 'image/webp',
  mp4: 'video/mp4',
  ogg: 'video/ogg',
  ogv: 'video/ogg',
  webm: 'video/webm',
});

export const UNKNOWN_MEDIA_TYPE = 'application/octet-stream';

// The images an author may choose for a block.
export const IMAGE_EXTENSIONS = Object.freeze(['jpg', 'png', 'webp']);

export function mimeTypeForExtension(extension) {
  return Object.hasOwn(MIME_TYPES, extension) ? MIME_TYPES[extension] : UNKNOWN_MEDIA_TYPE;
}
