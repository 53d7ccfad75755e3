import { useEffect, useRef, useState } from 'react';
import { createThemeCssLoader } from './themeCssLoader.js';
import { useLatest } from '../hooks/useLatest.js';

// The page theme's CSS for the document model: loadThemeCss(name, force) and
// onThemeCssChange(css). Loads the page's theme once `ready` (model and
// preview) and again whenever the page's theme changes.
export function usePageTheme({ backend, themesDir, definition, sendToModel, notifyWarning, notifyError, ready }) {
  const latest = useLatest({ backend, themesDir, definition, sendToModel, notifyWarning, notifyError });
  const previousTheme = useRef(undefined);
  const [loader] = useState(() =>
    createThemeCssLoader({
      readThemeFile: (name) => latest.current.backend.readThemeFile(name),
      getThemesDir: () => latest.current.themesDir,
      getDefinition: () => latest.current.definition,
      getPreviousTheme: () => previousTheme.current,
      sendToModel: (message) => latest.current.sendToModel(message),
      notifyWarning: (text) => latest.current.notifyWarning(text),
      notifyError: (text) => latest.current.notifyError(text),
    }),
  );

  const theme = definition?.theme;
  useEffect(() => {
    if (ready && theme) loader.loadThemeCss(theme);
  }, [ready, theme, loader]);
  // Last, so that the loads above still see the theme of the drawing before.
  useEffect(() => {
    previousTheme.current = definition ? (definition.theme ?? 'default') : undefined;
  });

  return { loadThemeCss: loader.loadThemeCss, onThemeCssChange: loader.sendCss };
}
