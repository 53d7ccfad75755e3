import { nativeBridge } from './bridge.js';
import { invoke } from './invoke.js';
import { SERVICE } from './names.js';

// Calls `handler({event, payload})` for every event of that name the native
// side sends. Returns the function that stops listening.
export function listen(event, handler) {
  return nativeBridge().listen(event, handler);
}

// Sends an event to every listener of the web interface, through the native side.
export function emit(event, payload = null) {
  return invoke(SERVICE.eventEmit, { event, payload });
}
