// Block type identifiers by role, as the configuration document's `blocks`
// map gives them. The document model takes the configured map at start-up;
// this copy is the default and names the roles.
export const DEFAULT_BLOCK_TYPES = Object.freeze({
  banner: 'banner',
  bgImage: 'bg-image',
  bgVideo: 'bg-video',
  centred: 'centred',
  footer: 'footer',
  header: 'header',
  sidetext: 'sidetext',
  sidetextRight: 'sidetext-right',
  spacer: 'spacer',
  textColumns: 'two-column',
  webmap: 'webmap91',
});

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

export function mimeTypeForExtension(ext, mimeTypes = DEFAULT_MIME_TYPES) {
  return (ext && Object.hasOwn(mimeTypes, ext) && mimeTypes[ext]) || UNKNOWN_MIME_TYPE;
}
