import { useCallback, useMemo } from 'react';
import { useAppState } from '../state/AppStateProvider.jsx';
import { useBackendAPI } from '../backend/BackendProvider.jsx';
import { useBroker } from '../messaging/MessageBrokerProvider.jsx';
import { useDebug } from '../debug/DebugProvider.jsx';
import { useShell } from '../shell/ShellProvider.jsx';
import { usePageTheme } from './usePageTheme.js';
import { useThemeWatcher } from './useThemeWatcher.js';

// The page theme for the whole editor: its CSS loaded for the model once
// `ready` and at every theme change, its file watched, and changes of that
// file handed on. Returns {loadThemeCss(name, force), onThemeCssChange(css),
// watchTheme(name)}; notify(text, {severity}) is the notice bar.
export function usePageThemes({ themesDir, notify, ready }) {
  const backend = useBackendAPI();
  const broker = useBroker();
  const shell = useShell();
  const { warn } = useDebug();
  const definition = useAppState().localDef;
  const sendToModel = useCallback((message) => broker.sendToModel(message), [broker]);

  const { loadThemeCss, onThemeCssChange } = usePageTheme({
    backend,
    themesDir,
    definition,
    sendToModel,
    notifyWarning: (text) => notify(text, { severity: 'warning' }),
    notifyError: (text) => notify(text, { severity: 'error' }),
    ready,
  });
  const { watchTheme } = useThemeWatcher({ backend, definition, listen: shell.listen, sendToModel, warn });
  return useMemo(() => ({ loadThemeCss, onThemeCssChange, watchTheme }), [loadThemeCss, onThemeCssChange, watchTheme]);
}
