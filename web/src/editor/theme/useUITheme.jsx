import { createContext, useContext, useEffect, useMemo, useState, useSyncExternalStore } from 'react';
import PropTypes from 'prop-types';
import { createStorage } from '../state/storage.js';
import { createUIThemeState } from './uiThemeState.js';

const UIThemeContext = createContext(undefined);

function defaultEnvironment() {
  return {
    storage: createStorage(window.localStorage),
    matchMedia: typeof window.matchMedia === 'function' ? window.matchMedia.bind(window) : undefined,
  };
}

// The interface theme: [appTheme, setTheme, ThemeProvider, userTheme], the
// same four also by name. Outside a ThemeProvider the caller owns the theme
// state; inside one the values come from that provider. While `listen` is on
// and the choice is "system", the applied mode follows the system.
export function useUITheme(listen = true, environment = undefined) {
  const provided = useContext(UIThemeContext);
  const [state] = useState(() => createUIThemeState(environment ?? defaultEnvironment()));
  const own = useSyncExternalStore(state.subscribe, state.get, state.get);
  const following = listen && provided === undefined && own.userTheme === 'system';
  useEffect(() => (following ? state.followSystem() : undefined), [following, state]);

  const [ThemeProvider] = useState(() => {
    function OwnThemeProvider({ children }) {
      const snapshot = useSyncExternalStore(state.subscribe, state.get, state.get);
      const value = useMemo(() => ({ ...snapshot, setTheme: state.setTheme }), [snapshot]);
      return <UIThemeContext.Provider value={value}>{children}</UIThemeContext.Provider>;
    }
    OwnThemeProvider.propTypes = { children: PropTypes.node };
    return OwnThemeProvider;
  });

  const source = provided ?? { ...own, setTheme: state.setTheme };
  const result = [source.appTheme, source.setTheme, ThemeProvider, source.userTheme];
  return Object.assign(result, {
    appTheme: source.appTheme,
    setTheme: source.setTheme,
    ThemeProvider,
    userTheme: source.userTheme,
  });
}
