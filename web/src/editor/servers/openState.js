import { useSyncExternalStore } from 'react';

// An open flag that lives outside React, so that opening a dialog draws the
// dialog again rather than the part that holds the flag.
export function createOpenState() {
  let open = false;
  const listeners = new Set();
  return {
    get: () => open,
    set: (value) => {
      const next = Boolean(typeof value === 'function' ? value(open) : value);
      if (next === open) return;
      open = next;
      for (const listener of [...listeners]) listener();
    },
    subscribe: (listener) => {
      listeners.add(listener);
      return () => listeners.delete(listener);
    },
  };
}

export function useOpenFlag(state) {
  return useSyncExternalStore(state.subscribe, state.get, state.get);
}
