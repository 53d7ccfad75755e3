import { useCallback } from 'react';
import PropTypes from 'prop-types';
import { useAppState } from '../state/AppStateProvider.jsx';
import { useBackendAPI } from '../backend/BackendProvider.jsx';
import { useBroker } from '../messaging/MessageBrokerProvider.jsx';
import { useDebug } from '../debug/DebugProvider.jsx';
import { PageOptionsDialog } from './PageOptionsDialog.jsx';
import { usePageThemes } from './usePageThemes.js';
import { updatePageOptions } from './updatePageOptions.js';

const consoleNotice = (text, options) =>
  (options?.severity === 'error' ? console.error : console.warn)('[PageOptions]', text);

const pageThemesShape = PropTypes.shape({
  loadThemeCss: PropTypes.func.isRequired,
  watchTheme: PropTypes.func.isRequired,
});

// The Page Options dialog applying its options to the page.
function PageOptionsView({ t, open, onClose, themesDir, pageThemes, SelectFile, browseFile }) {
  const backend = useBackendAPI();
  const broker = useBroker();
  const { warn } = useDebug();
  const definition = useAppState().localDef;
  const sendToModel = useCallback((message) => broker.sendToModel(message), [broker]);

  const onSave = (options) => {
    onClose();
    updatePageOptions(options, {
      definition,
      sendToModel,
      loadThemeCss: pageThemes.loadThemeCss,
      watchTheme: pageThemes.watchTheme,
      warn,
    });
  };

  return (
    <PageOptionsDialog
      values={{
        favicon: definition?.favicon ?? '',
        theme: definition?.theme ?? 'default',
        title: definition?.title ?? '',
      }}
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

PageOptionsView.propTypes = {
  t: PropTypes.func.isRequired,
  open: PropTypes.bool.isRequired,
  onClose: PropTypes.func.isRequired,
  themesDir: PropTypes.string.isRequired,
  pageThemes: pageThemesShape.isRequired,
  SelectFile: PropTypes.elementType,
  browseFile: PropTypes.func,
};

function PageOptionsWithThemes({ notify, modelReady, previewReady, ...props }) {
  const pageThemes = usePageThemes({ themesDir: props.themesDir, notify, ready: modelReady && previewReady });
  return <PageOptionsView {...props} pageThemes={pageThemes} />;
}

PageOptionsWithThemes.propTypes = {
  themesDir: PropTypes.string.isRequired,
  notify: PropTypes.func.isRequired,
  modelReady: PropTypes.bool.isRequired,
  previewReady: PropTypes.bool.isRequired,
};

// The workspace's page-options part: the Page Options dialog and, unless the
// workspace runs usePageThemes itself and hands its result in as
// `pageThemes`, the page theme's loading and live watch.
// notify(text, {severity}) is the notice bar; modelReady and previewReady
// say when the page's theme can first be drawn.
export function PageOptions({
  notify = consoleNotice,
  modelReady = false,
  previewReady = false,
  pageThemes,
  ...props
}) {
  if (pageThemes) return <PageOptionsView {...props} pageThemes={pageThemes} />;
  return <PageOptionsWithThemes {...props} notify={notify} modelReady={modelReady} previewReady={previewReady} />;
}

PageOptions.propTypes = {
  t: PropTypes.func.isRequired,
  open: PropTypes.bool.isRequired,
  onClose: PropTypes.func.isRequired,
  themesDir: PropTypes.string.isRequired,
  notify: PropTypes.func,
  modelReady: PropTypes.bool,
  previewReady: PropTypes.bool,
  pageThemes: pageThemesShape,
  SelectFile: PropTypes.elementType,
  browseFile: PropTypes.func,
};
