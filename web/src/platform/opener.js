import { invoke } from './invoke.js';

// Opens an http, https, mailto or tel address with the system's default program.
export function openUrl(url) {
  return invoke('shell.opener.open_url', { url: String(url) });
}

// Opens a file with its default program; only paths below the home folder.
export function openPath(path) {
  return invoke('shell.opener.open_path', { path: String(path) });
}

// Shows the folder holding `path` in the file manager.
export function revealItemInDir(path) {
  return invoke('shell.opener.reveal_item_in_dir', { path: String(path) });
}
