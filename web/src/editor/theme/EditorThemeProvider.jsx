import { useMemo } from 'react';
import PropTypes from 'prop-types';
import { ThemeProvider as ComponentThemeProvider } from '@mui/material/styles';
import { buildComponentTheme } from './componentTheme.js';
import { useUITheme } from './useUITheme.jsx';

// Owns the interface theme for everything below: the theme provider with the
// applied mode and its setter, and the component theme built from that mode.
/**
 * @param {{children: import('react').ReactNode, environment?: {storage: Storage, matchMedia?: (query: string) => MediaQueryList}}} props
 */
export function EditorThemeProvider({ children, environment }) {
  const { appTheme, ThemeProvider } = useUITheme(true, environment);
  const componentTheme = useMemo(() => buildComponentTheme(appTheme), [appTheme]);
  return (
    <ThemeProvider>
      <ComponentThemeProvider theme={componentTheme}>{children}</ComponentThemeProvider>
    </ThemeProvider>
  );
}

EditorThemeProvider.propTypes = {
  children: PropTypes.node,
  environment: PropTypes.shape({ storage: PropTypes.object.isRequired, matchMedia: PropTypes.func }),
};
