// Where the media of a published page go, for a published file path P.
// Windows paths use backslashes, paths on this system forward slashes; the
// separator of P's folder is the one used for the destination.
import { fileNameOf } from './mediaName.js';

// The file name up to its first dot: story.final.html gives story.
export function publishPageBase(publishFile) {
  const name = fileNameOf(publishFile);
  const dot = name.indexOf('.');
  return dot < 0 ? name : name.slice(0, dot);
}

export function mediaFolderName(publishFile) {
  return `${publishPageBase(publishFile)}_media`;
}

// P's folder, the media folder name and a trailing separator.
export function destinationFolder(publishFile) {
  const text = String(publishFile);
  const back = text.lastIndexOf('\\');
  const slash = text.lastIndexOf('/');
  const sep = back > slash ? '\\' : '/';
  const folder = text.slice(0, Math.max(back, slash));
  return `${folder}${sep}${mediaFolderName(publishFile)}${sep}`;
}

// The path written into the page, relative to the published file.
export function relativeMediaPath(publishFile, name) {
  return `${mediaFolderName(publishFile)}/${name}`;
}
