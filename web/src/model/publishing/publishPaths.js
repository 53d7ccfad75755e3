// Where the media of a published page go, for a published file path P.
// Windows paths use backslashes, paths on this system forward slashes; the
// separator of P's folder is the one used for the destination.
import { fileNameOf, folderOf } from '../pagedef/media.js';

// The file name up to its first dot: story.final.html gives story.
export function publishPageBase(publishFile) {
  const name = fileNameOf(publishFile);
  const dot = name.indexOf('.');
  return dot < 0 ? name : name.slice(0, dot);
}

export function mediaFolderName(publishFile) {
  return `${publishPageBase(publishFile)}_media`;
}

function separatorOf(path) {
  const text = String(path);
  return text.lastIndexOf('\\') > text.lastIndexOf('/') ? '\\' : '/';
}

// P's folder followed by the media folder name (no trailing separator).
export function mediaFolderPath(publishFile) {
  return `${folderOf(publishFile)}${separatorOf(publishFile)}${mediaFolderName(publishFile)}`;
}

// The media folder with a trailing separator: where the copies go.
export function destinationFolder(publishFile) {
  return `${mediaFolderPath(publishFile)}${separatorOf(publishFile)}`;
}

// The path written into the page, relative to the published file.
export function relativeMediaPath(publishFile, name) {
  return `${mediaFolderName(publishFile)}/${name}`;
}
