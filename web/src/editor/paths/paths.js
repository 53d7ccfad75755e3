// Small path helpers for page and media files. Paths may come from this
// machine (POSIX, "/") or from page files written on Windows ("\", drive
// letters, UNC shares), so both separators are understood.
import { fileNameOf, isAbsoluteMediaPath } from '../../model/pagedef/media.js';

export function toForwardSlashes(path) {
  return String(path ?? '').replace(/\\/g, '/');
}

export function baseName(path, dropExtension = false) {
  if (!path) return '';
  const name = fileNameOf(path);
  if (!dropExtension) return name;
  const dot = name.lastIndexOf('.');
  return dot === -1 ? '' : name.slice(0, dot);
}

export function extensionOf(path) {
  const name = baseName(path);
  return name.slice(name.lastIndexOf('.') + 1);
}

// The folder for media beside the file at `path`, ending with a separator.
// When the file's own folder already lies inside a folder called `folderName`
// that folder is used as it is.
export function mediaFolderOf(path, folderName = 'media') {
  const separator = path.includes('/') || !path.includes('\\') ? '/' : '\\';
  const end = path.lastIndexOf(separator);
  if (end === -1) return folderName + separator;
  const folder = path.slice(0, end);
  if (folder.includes(folderName)) return folder + separator;
  return folder + separator + folderName + separator;
}

// Absolute on this machine ("/home/...") or in a Windows page file
// ("C:\..." or "\\server\...").
export const isAbsolutePath = isAbsoluteMediaPath;
