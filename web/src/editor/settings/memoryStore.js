// A store that keeps its values in memory only: the editor's settings when
// the settings file cannot be opened.
export function createMemoryStore() {
  const values = new Map();
  return {
    get: async (key) => (values.has(key) ? values.get(key) : null),
    set: async (key, value) => {
      values.set(key, value === undefined ? null : value);
    },
    save: async () => {},
  };
}
