// A small wrapper over local or session storage: JSON values in, JSON values
// out, plain texts kept as they are.
export function createStorage(storage) {
  return {
    get(key) {
      const text = storage.getItem(key);
      if (text === null) return undefined;
      const start = text.trimStart()[0];
      if (start === '{' || start === '[') {
        try {
          return JSON.parse(text);
        } catch {
          return text;
        }
      }
      return text;
    },
    store(key, value) {
      storage.setItem(key, typeof value === 'string' ? value : JSON.stringify(value));
    },
    remove(key) {
      storage.removeItem(key);
    },
  };
}
