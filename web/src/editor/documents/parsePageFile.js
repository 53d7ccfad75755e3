import { loadYamlText } from '../../model/pagedef/loadYamlText.js';
import { log } from '../../shared/log.js';

const LEGACY_IMAGE_TYPES = new Set(['bg-image', 'parallax-bg']);

// The fields a page definition is made of; a mapping with none of them is
// some other YAML document.
const PAGE_FIELDS = ['version', 'locale', 'theme', 'title', 'blocks', 'favicon', 'actions', 'triggers'];

// Why a page file could not be opened: `reason` is "unreadable", "not-yaml"
// or "not-page"; `detail` the underlying failure, for the log only.
export class PageFileError extends Error {
  constructor(reason, detail) {
    super(`${reason}: ${detail instanceof Error ? detail.message : String(detail ?? '')}`);
    this.name = 'PageFileError';
    this.reason = reason;
    this.detail = detail;
  }
}

// Inline Base64 backgrounds of old pages are dropped for a grey background.
export function removeLegacyInlineMedia(definition) {
  for (const block of Array.isArray(definition?.blocks) ? definition.blocks : []) {
    if (typeof block?.background === 'string' && block.background.startsWith('data:')) {
      log.warn(`Removing legacy inline b64 background data from block ${block.id ?? 'unknown'}`);
      if (LEGACY_IMAGE_TYPES.has(block.type)) block.filepath = '__PLACEHOLDER__';
      block.background = '#eee';
    }
  }
  return definition;
}

const isMap = (value) => value !== null && typeof value === 'object' && !Array.isArray(value);

// The page a parsed page file holds: its top-level mapping, or the mapping
// under `page` (the code editor's form). Anything else is not a page.
export function pageOfDocument(parsed) {
  if (!isMap(parsed)) throw new PageFileError('not-page', 'the file is not a mapping');
  const wrapped = Object.hasOwn(parsed, 'page') ? parsed.page : undefined;
  if (wrapped !== undefined && wrapped !== null && !isMap(wrapped)) {
    throw new PageFileError('not-page', '`page` does not hold a mapping');
  }
  const definition = isMap(wrapped) ? wrapped : parsed;
  if (!PAGE_FIELDS.some((field) => Object.hasOwn(definition, field))) {
    throw new PageFileError('not-page', 'no page fields');
  }
  if (Object.hasOwn(definition, 'blocks') && definition.blocks !== null && !Array.isArray(definition.blocks)) {
    throw new PageFileError('not-page', '`blocks` is not a list');
  }
  if (Array.isArray(definition.blocks) && !definition.blocks.every(isMap)) {
    throw new PageFileError('not-page', 'a block is not a mapping');
  }
  return definition;
}

// A page file's text as a definition, its media paths as the file stores
// them (holdOutsideMedia resolves the ones it may use).
export async function parseDefinitionFile(text) {
  const { parseYaml } = await loadYamlText();
  let parsed;
  try {
    parsed = parseYaml(text);
  } catch (error) {
    log.error('Failed to parse definition:', error);
    throw new PageFileError('not-yaml', error);
  }
  return removeLegacyInlineMedia(pageOfDocument(parsed));
}
