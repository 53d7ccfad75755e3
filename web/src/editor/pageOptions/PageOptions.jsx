import { useCallback, useEffect, useState } from 'react';
import PropTypes from 'prop-types';
import { useAppState } from '../state/AppStateProvider.jsx';
import { useBackendAPI } from '../backend/BackendProvider.jsx';
import { useBroker } from '../messaging/MessageBrokerProvider.jsx';
import { MODEL_READY_EVENT } from '../messaging/responseHandlers.js';
import { useDebug } from '../debug/DebugProvider.jsx';
import { useShell } from '../shell/ShellProvider.jsx';
import { PageOptionsDialog } from './PageOptionsDialog.jsx';
import { usePageTheme } from './usePageTheme.js';
import { useThemeWatcher } from './useThemeWatcher.js';
import { updatePageOptions } from './updatePageOptions.js';

const consoleNotice = (text, options) =>
  (options?.severity === 'error' ? console.error : console.warn)('[PageOptions]', text);

// Whether the document model has reported ready since this part mounted.
function useModelReadyEvent() {
  const [ready, setReady] = useState(false);
  useEffect(() => {
    const onReady = () => setReady(true);
    document.addEventListener(MODEL_READY_EVENT, onReady);
    return () => document.removeEventListener(MODEL_READY_EVENT, onReady);
  }, []);
  return ready;
}

// The workspace's page-options part: the Page Options dialog applying its
// options to the page, the page theme's CSS loaded for the model, and the
// live watch of the theme file. notify(text, {severity}) is the notice bar;
// modelReady and previewReady say when the theme can first be drawn (the
// model's ready event and a ready preview stand in when they are not given).
export function PageOptions({
  t,
  open,
  onClose,
  themesDir,
  notify = consoleNotice,
  modelReady = undefined,
  previewReady = true,
  SelectFile = undefined,
  browseFile = undefined,
}) {
  const backend = useBackendAPI();
  const broker = useBroker();
  const shell = useShell();
  const { warn } = useDebug();
  const definition = useAppState().localDef;
  const modelReadyEvent = useModelReadyEvent();
  const sendToModel = useCallback((message) => broker.sendToModel(message), [broker]);

  const { loadThemeCss } = usePageTheme({
    backend,
    themesDir,
    definition,
    sendToModel,
    notifyWarning: (text) => notify(text, { severity: 'warning' }),
    notifyError: (text) => notify(text, { severity: 'error' }),
    ready: (modelReady ?? modelReadyEvent) && previewReady,
  });
  const { watchTheme } = useThemeWatcher({ backend, definition, listen: shell.listen, sendToModel, warn });

  const onSave = (options) => {
    onClose();
    updatePageOptions(options, { definition, sendToModel, loadThemeCss, watchTheme, warn });
  };

  return (
    <PageOptionsDialog
      values={{ favicon: definition?.favicon ?? '', theme: definition?.theme ?? 'default', title: definition?.title ?? '' }}
      listThemeFiles={backend.listThemeFiles}
      themesDir={themesDir}
      onSave={onSave}
      onClose={onClose}
      open={open}
      saveLabel={t('common.save', 'Save')}
      closeLabel={t('common.close', 'Close')}
      title={t('pageoptions.title', 'Page Options')}
      maxWidth="sm"
      t={t}
      {...(SelectFile ? { SelectFile } : {})}
      {...(browseFile ? { browseFile } : {})}
    />
  );
}

PageOptions.propTypes = {
  t: PropTypes.func.isRequired,
  open: PropTypes.bool.isRequired,
  onClose: PropTypes.func.isRequired,
  themesDir: PropTypes.string.isRequired,
  notify: PropTypes.func,
  modelReady: PropTypes.bool,
  previewReady: PropTypes.bool,
  SelectFile: PropTypes.elementType,
  browseFile: PropTypes.func,
};
