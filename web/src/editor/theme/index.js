// What the rest of the editor uses of the interface theme.
export { EditorThemeProvider } from './EditorThemeProvider.jsx';
export { useUITheme } from './useUITheme.js';
export { buildComponentTheme } from './componentTheme.js';
export { codeEditorTheme, splitMenuIconColour } from './themeUsage.js';
export { BUTTON_ICON_COLOUR, PALETTES, SPACING_UNIT, compactMenuProps, compactSelectSx } from './palettes.js';
export { ThemeSelect } from './ThemeSelect.jsx';
