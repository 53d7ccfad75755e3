import { MessageTypes, ModelRequests } from '../../shared/messages.js';
import { log } from '../../shared/log.js';

export const THEME_FILE_CHANGED = MessageTypes.themeContentsChanged;

// Asks the native side to watch the page's theme file, once per theme: a
// theme whose watch failed is not tried again until another one is watched.
export function createThemeWatcher(watchTheme) {
  let last = '';
  return function watch(name) {
    if (!name || name === last) return;
    last = name;
    Promise.resolve()
      .then(() => watchTheme(name))
      .catch((error) => log.error('Failed to watch theme:', error));
  };
}

// A changed theme file: its text goes to the model with the current page.
export function onThemeFileChanged(payload, { getDefinition, sendToModel, warn }) {
  if (!payload) {
    warn('CSS contents empty, theme update aborted.', 'useThemeWatcher');
    return;
  }
  sendToModel(ModelRequests.updateTheme(payload, getDefinition()));
}
