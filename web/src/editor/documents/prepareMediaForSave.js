import { isHeldMediaPath, mediaName, storedMediaText } from '../../model/pagedef/index.js';
import { isAbsolutePath, mediaFolderOf, toForwardSlashes } from '../paths/paths.js';
import { mediaFolderName } from './resolveMediaPaths.js';
import { mediaFieldsOf, rewriteMediaFields } from './pageMediaFields.js';

// A copy must be made when the destination is missing or older than its source.
export const needsCopy = (sourceTime, destinationTime) => destinationTime === 0 || sourceTime > destinationTime;

const timeIn = (times, path) => {
  const value = times?.[path];
  return typeof value === 'number' ? value : 0;
};

// The text a page file stores for an absolute media path that is kept
// without a copy: relative to the page when it lies in the page's media
// folder (as the page file names its media), otherwise the path itself.
export function storedPathText(pagePath) {
  const name = mediaFolderName(pagePath);
  const folder = mediaFolderOf(pagePath, name);
  return (path) => (path.startsWith(folder) ? toForwardSlashes(`${name}/${path.slice(folder.length)}`) : path);
}

// Places every medium the page names by absolute path in the page's media
// folder: the definition to store (those paths made relative to the page)
// and the copies to make, in field order. A source named twice is copied
// once. Held media keep their stored text and are not copied.
// `mediaMembers`: the block members that hold media (see pageMediaFields.js).
export async function prepareMediaForSave(definition, pagePath, backend, mediaMembers) {
  const name = mediaFolderName(pagePath);
  const folder = mediaFolderOf(pagePath, name);
  const sources = [
    ...new Set(
      mediaFieldsOf(definition, mediaMembers)
        .map(([holder, member]) => holder[member])
        .filter(isAbsolutePath),
    ),
  ];
  if (sources.length === 0) {
    return { definition: rewriteMediaFields(definition, mediaMembers, storedMediaText), transfers: [] };
  }

  const [sourceTimes, listing] = await Promise.all([
    backend.getFilesModifiedTime(sources),
    backend.listDirectory(folder),
  ]);

  const placed = new Map();
  const transfers = [];
  const stored = rewriteMediaFields(definition, mediaMembers, (value) => {
    if (isHeldMediaPath(value)) return storedMediaText(value);
    if (!isAbsolutePath(value)) return value;
    if (!placed.has(value)) {
      const fileName = mediaName(value, { mediaFolder: folder });
      const destination = folder + fileName;
      if (needsCopy(timeIn(sourceTimes, value), timeIn(listing, destination))) {
        transfers.push({ from: value, to: destination });
      }
      placed.set(value, toForwardSlashes(`${name}/${fileName}`));
    }
    return placed.get(value);
  });
  return { definition: stored, transfers };
}
