// The source editor's options: ours first, any given ones win.
export const BASE_OPTIONS = Object.freeze({ minimap: { enabled: false }, tabSize: 2, wordWrap: 'on' });

export function editorOptions(options = {}) {
  return { ...BASE_OPTIONS, ...options };
}

// The root's stacking level: one below the sidebar drawer's for level 0, so
// an open sidebar lies over the editor; any other level as given.
export function stackingLevel(level, drawerLevel) {
  return Number(level) === 0 ? drawerLevel - 1 : level;
}
