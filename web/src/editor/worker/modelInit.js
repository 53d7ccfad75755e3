import { MIME_TYPES } from '../media/mediaTypes.js';

// The document model's init request for a configuration value (see
// config/configValue.js): the block types, the page-file version, whether
// debug answers are wanted and the media types it may embed.
export function modelInitRequest({ blockType, config, isDev }) {
  return { blockType, docVersion: config.definition.version, isDev, mimeTypes: { ...MIME_TYPES } };
}
