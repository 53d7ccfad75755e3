// The native bridge the shell injects into the application's top frame.
// Only the modules of this folder use it.
export function nativeBridge() {
  const bridge = typeof window !== 'undefined' ? window.__FOLVAREN_IPC__ : undefined;
  if (!bridge) throw new Error('The native bridge is not available in this page');
  return bridge;
}
