import { useCallback } from 'react';
import { useConfig } from '../config/ConfigProvider.jsx';
import { useShell } from '../shell/ShellProvider.jsx';
import { log } from '../../shared/log.js';

// "Tornwel Folvaren - New Page"; the application title alone for an empty
// page title.
export function windowTitleFor(view, pageTitle) {
  const appTitle = view.window.title;
  return pageTitle ? `${appTitle} - ${pageTitle}` : appTitle;
}

export function useAppTitle() {
  const { view } = useConfig();
  const { setTitle } = useShell();
  return useCallback(
    (pageTitle) =>
      Promise.resolve()
        .then(() => setTitle(windowTitleFor(view, pageTitle)))
        .catch((error) => log.error('Failed to set the window title:', error)),
    [view, setTitle],
  );
}
