import { useEffect, useMemo, useState, useSyncExternalStore } from 'react';
import PropTypes from 'prop-types';
import { ThemeProvider as ComponentThemeProvider } from '@mui/material/styles';
import { createStorage } from '../state/storage.js';
import { buildComponentTheme } from './componentTheme.js';
import { createUIThemeState } from './uiThemeState.js';
import { UIThemeContext } from './useUITheme.js';

function defaultEnvironment() {
  return {
    storage: createStorage(window.localStorage),
    matchMedia: typeof window.matchMedia === 'function' ? window.matchMedia.bind(window) : undefined,
  };
}

// Owns the interface theme for everything below: the applied mode, the
// user's choice and its setter (read with useUITheme), and the component
// theme built from that mode. While the choice is "system", the applied mode
// follows the system's preference.
/**
 * @param {{children: import('react').ReactNode, environment?: {storage: Storage, matchMedia?: (query: string) => MediaQueryList}}} props
 */
export function EditorThemeProvider({ children, environment }) {
  const [state] = useState(() => createUIThemeState(environment ?? defaultEnvironment()));
  const snapshot = useSyncExternalStore(state.subscribe, state.get, state.get);
  const following = snapshot.userTheme === 'system';
  useEffect(() => (following ? state.followSystem() : undefined), [following, state]);

  const uiTheme = useMemo(() => ({ ...snapshot, setTheme: state.setTheme }), [snapshot, state]);
  const componentTheme = useMemo(() => buildComponentTheme(snapshot.appTheme), [snapshot.appTheme]);
  return (
    <UIThemeContext.Provider value={uiTheme}>
      <ComponentThemeProvider theme={componentTheme}>{children}</ComponentThemeProvider>
    </UIThemeContext.Provider>
  );
}

EditorThemeProvider.propTypes = {
  children: PropTypes.node,
  environment: PropTypes.shape({ storage: PropTypes.object.isRequired, matchMedia: PropTypes.func }),
};
