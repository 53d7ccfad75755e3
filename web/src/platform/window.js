import { invoke } from './invoke.js';

export function setTitle(title) {
  return invoke('shell.window.set_title', { title: String(title) });
}

// Asks to close the window, as its close button does (the exit handshake applies).
export function close() {
  return invoke('shell.window.request_close');
}
