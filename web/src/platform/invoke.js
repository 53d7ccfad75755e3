import { nativeBridge } from './bridge.js';

// Calls a native command. Resolves with its JSON result (null for none);
// rejects with an Error whose message is the native side's failure text.
/**
 * @param {string} cmd
 * @param {object | ArrayBuffer | ArrayBufferView} [args]
 * @returns {Promise<any>}
 */
export function invoke(cmd, args = {}) {
  let bridge;
  try {
    bridge = nativeBridge();
  } catch (error) {
    return Promise.reject(error);
  }
  return bridge.invoke(cmd, args).catch((failure) => {
    throw failure instanceof Error ? failure : new Error(String(failure));
  });
}
