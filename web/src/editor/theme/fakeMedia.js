// A colour-scheme preference the tests can switch, shaped like matchMedia.
export function fakeColourScheme(dark) {
  const listeners = new Set();
  const query = {
    get matches() {
      return dark;
    },
    addEventListener: (_type, listener) => listeners.add(listener),
    removeEventListener: (_type, listener) => listeners.delete(listener),
  };
  return {
    matchMedia: () => query,
    listenerCount: () => listeners.size,
    set(nextDark) {
      dark = nextDark;
      for (const listener of [...listeners]) listener({ matches: dark });
    },
  };
}
