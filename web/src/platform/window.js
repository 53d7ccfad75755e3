import { invoke } from './invoke.js';
import { SERVICE } from './names.js';

export function setTitle(title) {
  return invoke(SERVICE.windowSetTitle, { title: String(title) });
}

// Asks to close the window, as its close button does (the exit handshake applies).
export function close() {
  return invoke(SERVICE.windowRequestClose);
}
