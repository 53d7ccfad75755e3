// Page definition: fields, reading rules, identifiers and media paths. Its
// YAML text is in yamlText.js, loaded apart through loadYamlText.js.
export { DEFAULT_MIME_TYPES, UNKNOWN_MIME_TYPE, mimeTypeForExtension } from './mimeTypes.js';
export { DEFAULT_THEME, DEFAULT_TITLE, DEFAULT_VERSION, defaultDefinition, orderFields } from './fields.js';
export { normaliseActions, normaliseTriggers, TriggerTypes, triggerFaults } from './interactions.js';
export { createUniqueId, nextMarkerId, nextNumberedId, randomUuid } from './ids.js';
export { fileNameOf, folderOf, isAbsoluteMediaPath, mediaAddress, mediaName } from './media.js';
export { heldMediaPath, isHeldMediaPath, storedMediaText } from './heldMedia.js';
export { normaliseDefinition, PageDef, unwrapDefinition } from './pageDef.js';
