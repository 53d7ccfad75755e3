import { PLACEHOLDER_PATH } from '../media/placeholder.js';
import { heldMediaPath } from '../../model/pagedef/heldMedia.js';
import { folderOf } from '../../model/pagedef/media.js';
import { isAbsolutePath, mediaFolderOf, toForwardSlashes } from '../paths/paths.js';
import { mediaFieldsOf, rewriteMediaFields } from './pageMediaFields.js';
import { mediaFolderName, mediaPathResolver } from './resolveMediaPaths.js';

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

// True when `path` is absolute and lies in `folder` or below it, by their text.
export function liesInFolder(path, folder) {
  if (!isAbsolutePath(path) || !folder) return false;
  const normal = normalisePath(folder);
  return normalisePath(path).startsWith(normal.endsWith('/') ? normal : `${normal}/`);
}

// True when the real path `real` lies in the real folder `realFolder`; false
// when either is unknown.
function liesInRealFolder(real, realFolder) {
  if (typeof real !== 'string' || typeof realFolder !== 'string' || !realFolder) return false;
  const folder = toForwardSlashes(realFolder);
  return toForwardSlashes(real).startsWith(folder.endsWith('/') ? folder : `${folder}/`);
}

// Asks where each path really leads: a map from each path to its real path,
// or to null when the answer has none (every path, when the call fails).
async function realPathsOf(paths, realPaths) {
  let answer = null;
  try {
    answer = await realPaths(paths);
  } catch {
    // unknown: nothing counts as inside
  }
  return new Map(
    paths.map((path, i) => [path, Array.isArray(answer) && typeof answer[i] === 'string' ? answer[i] : null]),
  );
}

// The paths among `paths` that lie in the folder of one of `pagePaths` by
// their text but lead elsewhere: a symbolic link, or a folder on the way,
// that points out of the page's folder (the folder itself compared by its
// own real path), and paths whose real path is unknown (nothing there). The
// native side answers for all of them in one call, made only when a path
// lies in such a folder. `realPaths` is the shell's real-path service.
export async function pathsLeavingFolders(paths, pagePaths, realPaths) {
  const folders = [...new Set(pagePaths.filter(Boolean).map(folderOf))].filter(Boolean);
  const inFolders = (path) => folders.filter((folder) => liesInFolder(path, folder));
  const checked = [...new Set(paths)].filter((path) => inFolders(path).length > 0);
  if (checked.length === 0) return new Set();
  const real = await realPathsOf([...folders, ...checked], realPaths);
  return new Set(
    checked.filter((path) => inFolders(path).some((folder) => !liesInRealFolder(real.get(path), real.get(folder)))),
  );
}

// A page file may name any file as its media, and whatever the preview shows
// it can read and whatever is published gets copied. So the media of an
// opened page are used only when they lie in the page's own folder (its media
// folder included), by their text and by where they really lead: every other
// path is held with its stored text (see heldMedia.js) and handed back, so
// the author can be told and choose the file again. Nothing is read before
// this has answered. Resolves {definition, outside}: the definition with the
// media it may use made absolute, and the stored texts of the held ones.
// `mediaMembers`: the block members that hold media (see pageMediaFields.js).
export async function holdOutsideMedia(definition, pagePath, realPaths, mediaMembers) {
  const resolve = mediaPathResolver(pagePath);
  const folder = folderOf(pagePath);
  const inside = mediaFieldsOf(definition, mediaMembers)
    .map(([holder, member]) => resolve(holder[member]))
    .filter((path) => liesInFolder(path, folder));
  const leaving = await pathsLeavingFolders(inside, [pagePath], realPaths);
  const outside = [];
  const held = rewriteMediaFields(definition, mediaMembers, (value) => {
    // The placeholder of old pages is kept; a value that merely looks held
    // is some file's text like any other, and is held as such.
    if (value === PLACEHOLDER_PATH) return value;
    const path = resolve(value);
    if (liesInFolder(path, folder) && !leaving.has(path)) return path;
    if (!outside.includes(value)) outside.push(value);
    return heldMediaPath(value);
  });
  return { definition: held, outside };
}

// The same guard for a page about to be saved or published: media that lie
// in the folder of one of `pagePaths` by their text but lead out of it are
// held (`storedText(path)` gives the text kept for each), so that they are
// neither copied nor published. Resolves {definition, held}: a copy of the
// definition, and the paths held.
export async function holdMediaLeavingFolders(
  definition,
  pagePaths,
  realPaths,
  mediaMembers,
  storedText = (path) => path,
) {
  const sources = mediaFieldsOf(definition, mediaMembers)
    .map(([holder, member]) => holder[member])
    .filter(isAbsolutePath);
  const leaving = await pathsLeavingFolders(sources, pagePaths, realPaths);
  if (leaving.size === 0) return { definition, held: [] };
  const held = rewriteMediaFields(definition, mediaMembers, (value) =>
    leaving.has(value) ? heldMediaPath(storedText(value)) : value,
  );
  return { definition: held, held: [...leaving] };
}

// True when `folder` is there but leads out of `parentFolder` (a symbolic
// link, as an archive can carry it), or when that cannot be told: copies
// made into it would land elsewhere. A folder not made yet is fine.
export async function folderLeavesParent(folder, parentFolder, realPaths) {
  let answer = null;
  try {
    answer = await realPaths([parentFolder, folder]);
  } catch {
    return true;
  }
  const [realParent, realFolder] = Array.isArray(answer) ? answer : [];
  if (typeof realParent !== 'string') return true;
  if (realFolder === null) return false;
  if (typeof realFolder !== 'string') return true;
  return toForwardSlashes(realFolder) !== toForwardSlashes(realParent) && !liesInRealFolder(realFolder, realParent);
}

// The same for the media folder of the page at `pagePath`: media copied into
// it would land elsewhere, and the next open would hold them as outside
// media anyway.
export function mediaFolderLeavesPage(pagePath, realPaths) {
  const mediaFolder = mediaFolderOf(pagePath, mediaFolderName(pagePath)).replace(/[\\/]+$/, '');
  return folderLeavesParent(mediaFolder, folderOf(pagePath), realPaths);
}
