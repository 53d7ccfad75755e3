export const THEME_KEY = 'folvaren_ui_theme';
export const THEME_MODES = Object.freeze(['dark', 'light', 'system']);

// A user's theme choice as given (any letter case, surrounding spaces), or
// undefined when it names no mode.
export function normaliseThemeChoice(value) {
  if (typeof value !== 'string') return undefined;
  const mode = value.trim().toLowerCase();
  return THEME_MODES.includes(mode) ? mode : undefined;
}

// The applied mode for a choice: the choice itself, the system preference for
// "system", and light for anything that is not a mode.
export function appliedMode(choice, systemDark) {
  if (choice === 'system') return systemDark ? 'dark' : 'light';
  return choice === 'dark' ? 'dark' : 'light';
}

// The choice stored under THEME_KEY: "system" when nothing is stored, and
// light, the mode it is applied as, for a stored text that is no mode.
export function storedChoice(storage) {
  const stored = storage.get(THEME_KEY);
  if (stored === undefined || stored === null || stored === '') return 'system';
  return THEME_MODES.includes(stored) ? stored : 'light';
}
