import { THEME_KEY, appliedMode, normaliseThemeChoice, storedChoice } from './themeChoice.js';
import { systemPrefersDark, watchSystemPreference } from './systemPreference.js';
import { log } from '../../shared/log.js';

// The interface theme held outside React: the user's choice, the applied
// mode, and the rules that change them. `storage` is a storage wrapper over
// local storage; `matchMedia` asks the system's colour-scheme preference.
/** @param {{storage: object, matchMedia?: (query: string) => MediaQueryList}} environment */
export function createUIThemeState({ storage, matchMedia }) {
  const choice = storedChoice(storage);
  let snapshot = Object.freeze({ userTheme: choice, appTheme: appliedMode(choice, systemPrefersDark(matchMedia)) });
  const listeners = new Set();

  const update = (next) => {
    if (next.userTheme === snapshot.userTheme && next.appTheme === snapshot.appTheme) return;
    snapshot = Object.freeze(next);
    for (const listener of [...listeners]) listener();
  };

  return {
    get: () => snapshot,
    subscribe(listener) {
      listeners.add(listener);
      return () => listeners.delete(listener);
    },
    // Stores and applies a choice; a value that names no mode changes nothing.
    setTheme(value) {
      const mode = normaliseThemeChoice(value);
      if (!mode) return;
      try {
        storage.store(THEME_KEY, mode);
      } catch (error) {
        log.error('Failed to store the interface theme:', error);
      }
      update({ userTheme: mode, appTheme: appliedMode(mode, systemPrefersDark(matchMedia)) });
    },
    // While the choice is "system", applies every change of the system
    // preference. Returns the function that stops following it.
    followSystem() {
      return watchSystemPreference((prefersDark) => {
        if (snapshot.userTheme === 'system') update({ userTheme: 'system', appTheme: prefersDark ? 'dark' : 'light' });
      }, matchMedia);
    },
  };
}
