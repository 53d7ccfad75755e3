import { useEffect, useState } from 'react';
import { createThemeWatcher, onThemeFileChanged, THEME_FILE_CHANGED } from './themeWatcher.js';
import { useLatest } from '../hooks/useLatest.js';

// Watches the page's theme file and hands every change of it to the model:
// {watchTheme(name)}. `listen` is the shell's event listener.
export function useThemeWatcher({ backend, definition, listen, sendToModel, warn }) {
  const latest = useLatest({ backend, definition, sendToModel, warn });
  const [watchTheme] = useState(() => createThemeWatcher((name) => latest.current.backend.watchTheme(name)));

  const theme = definition?.theme;
  useEffect(() => {
    if (theme) watchTheme(theme);
  }, [theme, watchTheme]);

  useEffect(() => {
    let stop = null;
    let stopped = false;
    const handler = (event) =>
      onThemeFileChanged(event?.payload, {
        getDefinition: () => latest.current.definition,
        sendToModel: (message) => latest.current.sendToModel(message),
        warn: (...args) => latest.current.warn(...args),
      });
    Promise.resolve(listen(THEME_FILE_CHANGED, handler))
      .then((unlisten) => {
        if (stopped) unlisten?.();
        else stop = unlisten;
      })
      .catch((error) => console.error(`Failed to listen to ${THEME_FILE_CHANGED}:`, error));
    return () => {
      stopped = true;
      stop?.();
    };
  }, [listen, latest]);

  return { watchTheme };
}
