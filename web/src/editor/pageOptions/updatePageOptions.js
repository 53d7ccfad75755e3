import { ModelRequests } from '../../shared/messages.js';
import { compareOptions } from './optionChanges.js';

export const THEME_SWITCH_DELAY = 1;

// Applies the dialog's options: an options_update for the model when any
// differs; after a theme change, a moment later, the new theme's CSS is read
// and handed to the model and its file watched.
export function updatePageOptions(
  options,
  { definition, sendToModel, loadThemeCss, watchTheme, warn, schedule = setTimeout },
) {
  const { values, themeChanged, changed } = compareOptions(options, definition);
  if (!changed) return false;
  sendToModel(ModelRequests.optionsUpdate(values));
  if (themeChanged) {
    schedule(async () => {
      const css = await loadThemeCss(values.theme);
      if (!css) warn(`Theme '${values.theme}' not found.`, 'useDocumentManager');
      watchTheme(values.theme);
    }, THEME_SWITCH_DELAY);
  }
  return true;
}
