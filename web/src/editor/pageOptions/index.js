// The page options and page themes the rest of the editor uses.
export { PageOptions } from './PageOptions.jsx';
export { PageOptionsDialog } from './PageOptionsDialog.jsx';
export { usePageThemes } from './usePageThemes.js';
export { usePageTheme } from './usePageTheme.js';
export { useThemeWatcher } from './useThemeWatcher.js';
export { updatePageOptions } from './updatePageOptions.js';
