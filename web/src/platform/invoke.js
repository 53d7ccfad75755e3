import { nativeBridge } from './bridge.js';

// Calls a native command. Resolves with its JSON result (null for none);
// rejects with the failure text as a plain string.
export function invoke(cmd, args = {}) {
  let bridge;
  try {
    bridge = nativeBridge();
  } catch (error) {
    return Promise.reject(error.message);
  }
  return bridge.invoke(cmd, args);
}
