// What a page file's parsed YAML must be to be opened as a page, and why one
// is not. The worker reads page files as the editor would (readPageText in
// yamlText.js) and hands the editor the page or the reason as a record.
import { log } from '../../shared/log.js';
import { PAGE_LIMITS } from './pageLimits.js';

const LEGACY_IMAGE_TYPES = new Set(['bg-image', 'parallax-bg']);

// The fields a page definition is made of; a mapping with none of them is
// some other YAML document.
const PAGE_FIELDS = ['version', 'locale', 'theme', 'title', 'blocks', 'favicon', 'actions', 'triggers'];

// Why a page file could not be opened: `reason` is "unreadable",
// "too-large" (its size), "not-yaml", "expands" (its aliases repeat more
// text than a page may hold), "not-page", "too-many-blocks" or "other"
// (the reader itself failed); `detail` the
// underlying failure, for the log only; `facts` what the notice tells
// ({size, limit}, {limit}, {count, limit}).
export class PageFileError extends Error {
  constructor(reason, detail, facts = {}) {
    super(`${reason}: ${detailText(detail)}`);
    this.name = 'PageFileError';
    this.reason = reason;
    this.detail = detail;
    this.facts = facts;
  }

  // As a record that crosses from the worker to the editor.
  toRecord() {
    return { reason: this.reason, detail: detailText(this.detail), facts: { ...this.facts } };
  }

  static fromRecord(record) {
    return new PageFileError(String(record?.reason ?? 'not-page'), record?.detail, record?.facts ?? {});
  }
}

function detailText(detail) {
  return detail instanceof Error ? detail.message : String(detail ?? '');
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

// The page of a parsed page file, with at most `maxBlocks` blocks: a page of
// more would hold the editor and the preview for minutes.
export function pageOfFile(parsed, maxBlocks = PAGE_LIMITS.pageBlocks) {
  const page = pageOfDocument(parsed);
  const count = Array.isArray(page.blocks) ? page.blocks.length : 0;
  if (count > maxBlocks) {
    throw new PageFileError('too-many-blocks', `${count} blocks`, { count, limit: maxBlocks });
  }
  return removeLegacyInlineMedia(page);
}

// The answer to a page file's text that `read(text)` reads: {page}, or
// {failure} as a PageFileError record. (The worker loads its YAML reader as
// a module of its own, which may hold its own copy of PageFileError: the
// failure is known by its record, not by its class.)
export function pageTextAnswer(text, read) {
  try {
    return { page: read(text) };
  } catch (error) {
    const failure = typeof error?.toRecord === 'function' ? error : new PageFileError('other', error);
    return { failure: failure.toRecord() };
  }
}
