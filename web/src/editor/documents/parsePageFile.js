import { parse } from 'yaml';
import { resolveMediaPaths } from './resolveMediaPaths.js';

const LEGACY_IMAGE_TYPES = new Set(['bg-image', 'parallax-bg']);

// Inline Base64 backgrounds of old pages are dropped for a grey background.
export function removeLegacyInlineMedia(definition) {
  for (const block of Array.isArray(definition?.blocks) ? definition.blocks : []) {
    if (typeof block?.background === 'string' && block.background.startsWith('data:')) {
      console.warn(`Removing legacy inline b64 background data from block ${block.id ?? 'unknown'}`);
      if (LEGACY_IMAGE_TYPES.has(block.type)) block.filepath = '__PLACEHOLDER__';
      block.background = '#eee';
    }
  }
  return definition;
}

// A page file's text as a definition with absolute media paths.
export function parseDefinitionFile(text, pagePath) {
  let parsed;
  try {
    parsed = parse(text);
  } catch (error) {
    console.error('Failed to parse definition:', error);
    throw error;
  }
  if (parsed === null || typeof parsed !== 'object' || Array.isArray(parsed)) {
    throw new Error('The file does not hold a page definition');
  }
  const definition = parsed.page && typeof parsed.page === 'object' ? parsed.page : parsed;
  return resolveMediaPaths(removeLegacyInlineMedia(definition), pagePath);
}
