import { PLACEHOLDER_PATH } from '../media/placeholder.js';
import { isAbsolutePath, toForwardSlashes } from '../paths/paths.js';
import { rewriteMediaFields } from './pageMediaFields.js';

// A path with "/" separators and its "." and ".." steps resolved, so that
// "story_media/../../secret" shows where it really leads.
export function normalisePath(path) {
  const parts = [];
  for (const part of toForwardSlashes(path).split('/')) {
    if (part === '.' || (part === '' && parts.length > 0)) continue;
    if (part === '..') {
      if (parts.length > 1) parts.pop();
    } else {
      parts.push(part);
    }
  }
  return parts.join('/');
}

// The folder that holds the file at `path`, normalised.
function folderOf(path) {
  const normal = normalisePath(path);
  return normal.slice(0, normal.lastIndexOf('/'));
}

// True when `path` is absolute and lies in `folder` or below it.
export function liesInFolder(path, folder) {
  if (!isAbsolutePath(path) || !folder) return false;
  return normalisePath(path).startsWith(`${folder}/`);
}

// A page file may name any file as its media, and whatever the preview shows
// it can read and whatever is published gets copied. So the media of an
// opened page are used only when they lie in the page's own folder (its media
// folder included): every other path becomes the placeholder, and is handed
// back so the author can be told and choose the file again.
export function holdOutsideMedia(definition, pagePath) {
  const folder = folderOf(pagePath);
  const outside = [];
  const held = rewriteMediaFields(definition, (value) => {
    if (value === PLACEHOLDER_PATH || liesInFolder(value, folder)) return value;
    if (!outside.includes(value)) outside.push(value);
    return PLACEHOLDER_PATH;
  });
  return { definition: outside.length ? held : definition, outside };
}
