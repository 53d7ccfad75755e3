import { BUTTON_ICON_COLOUR } from './palettes.js';

// The code editor's colour theme for an applied mode.
export function codeEditorTheme(appTheme) {
  return appTheme === 'dark' ? 'vs-dark' : 'vs';
}

// The colour of the icons in the toolbar's split-button menus.
export function splitMenuIconColour(appTheme, componentTheme) {
  return appTheme === 'dark' ? BUTTON_ICON_COLOUR : componentTheme.palette.primary.light;
}
