export const SETTINGS_STORE = 'settings.bin';
const SPLIT_KEY = 'window:split';
const EDITOR_VISIBLE_KEY = 'editor:visible';

// Limits of the code-editor pane's width, from the window width at start.
export function splitLimits(view, clientWidth) {
  return {
    max: clientWidth - view.preview.minWidth - view.resizeBar.width,
    min: view.editor.minWidth,
  };
}

// The editor's window settings kept in the shell's key-value store. Every
// value set is written to the file at once.
export function createWindowSettings(store, limits) {
  const setAndSave = async (key, value) => {
    await store.set(key, value);
    await store.save();
  };
  return {
    async getSplit() {
      const stored = await store.get(SPLIT_KEY);
      if (typeof stored !== 'number' || Number.isNaN(stored)) return limits.min;
      return Math.min(Math.max(stored, limits.min), limits.max);
    },
    setSplit: (width) => setAndSave(SPLIT_KEY, width),
    getEditorVisibility: () => store.get(EDITOR_VISIBLE_KEY),
    setEditorVisibility: (visible) => setAndSave(EDITOR_VISIBLE_KEY, visible),
  };
}
