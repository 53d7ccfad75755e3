import { invoke } from './invoke.js';
import { SERVICE } from './names.js';

// Opens an http, https, mailto or tel address with the system's default program.
export function openUrl(url) {
  return invoke(SERVICE.openUrl, { url: String(url) });
}

// Opens a file with its default program; only paths below the home folder.
export function openPath(path) {
  return invoke(SERVICE.openPath, { path: String(path) });
}

// Shows the folder holding `path` in the file manager.
export function revealItemInDir(path) {
  return invoke(SERVICE.revealItem, { path: String(path) });
}
