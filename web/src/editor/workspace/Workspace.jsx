import { useCallback, useEffect, useState } from 'react';
import PropTypes from 'prop-types';
import Box from '@mui/material/Box';
import { useBroker } from '../messaging/MessageBrokerProvider.jsx';
import { useDocModel } from '../messaging/useDocModel.js';
import { useDocModelStartup } from '../messaging/useDocModelStartup.js';
import { useResponsePipeline } from '../messaging/useResponsePipeline.js';
import { useInteractionsPreviewSync } from '../messaging/useInteractionsPreviewSync.js';
import { useAppState } from '../state/AppStateProvider.jsx';
import { useAppStartup } from '../state/useAppStartup.js';
import { useAppTitle } from '../state/windowTitle.js';
import { useConfig } from '../config/ConfigProvider.jsx';
import { useDebug } from '../debug/DebugProvider.jsx';
import { useWorker } from '../worker/WorkerProvider.jsx';
import { MediaManager } from '../media/MediaManager.js';
import { openPageByPath } from '../documents/openPageFile.js';
import { usePreviewLink } from '../preview/usePreviewLink.js';
import { StatusBar } from '../status/StatusBar.jsx';
import { StartupPanel } from './StartupPanel.jsx';
import { pageRows, startupSteps } from './startupRows.js';

// The editor's working area: the document model wired through the broker,
// the start-up step and the window title. The toolbar, sidebar and preview
// frame join it later; meanwhile it shows how far start-up has come.
export function Workspace({ backend, t, templates, themesDir }) {
  const broker = useBroker();
  const appState = useAppState();
  const { blockType, config, env } = useConfig();
  const { debug } = useDebug();
  const { worker } = useWorker();
  const [mediaManager] = useState(() => new MediaManager(blockType, backend.openFileAsBase64));
  const stripMedia = useCallback((definition) => mediaManager.stripMedia(definition), [mediaManager]);

  const [sendToModel, initialised] = useDocModel(broker, blockType);
  const preview = usePreviewLink();
  useEffect(() => {
    broker.setPreviewSender(preview.sendDataToPreview);
    broker.setPreviewListener(preview.onPreviewMessage);
  }, [broker, preview.sendDataToPreview, preview.onPreviewMessage]);
  useResponsePipeline(broker, { stripMedia });
  const modelReady = useDocModelStartup(broker, templates, initialised);
  useEffect(() => {
    if (modelReady) debug('✅ Document Model Ready', 'Workspace');
  }, [modelReady, debug]);
  useEffect(() => {
    if (preview.previewReady) debug('✅ Preview Ready', 'Workspace');
  }, [preview.previewReady, debug]);

  const setAppTitle = useAppTitle();
  const openPage = useCallback(
    (path) => openPageByPath(path, { backend, appState, sendToModel, setAppTitle, stripMedia, blockTypes: blockType }),
    [backend, appState, sendToModel, setAppTitle, stripMedia, blockType],
  );
  const definition = appState.localDef;
  const restoredPage = useAppStartup({
    broker,
    definition,
    modelReady,
    previewReady: preview.previewReady,
    openPage,
    openOnStart: appState.openOnStart,
  });

  // The page's own interactions until the interactions editor keeps them.
  useInteractionsPreviewSync({
    sendDataToPreview: preview.sendDataToPreview,
    actions: definition?.actions ?? {},
    triggers: definition?.triggers ?? {},
    modelReady,
    hasBlocks: Array.isArray(definition?.blocks) && definition.blocks.length > 0,
    restoredPage,
  });

  const title = definition?.title;
  useEffect(() => {
    setAppTitle(title ?? '');
  }, [title, setAppTitle]);

  const facts = {
    appName: config.application?.name ?? '',
    env,
    workerStarted: Boolean(worker),
    modelConnected: broker.isConnected,
    templates,
    modelReady,
    previewAttached: preview.attached,
    previewSent: preview.sentCount,
    restoredPage,
    openOnStart: appState.openOnStart,
    pageStepDone: modelReady && preview.previewReady,
    title,
    locale: definition?.locale,
    filePath: appState.currentFilePath,
    blockCount: Array.isArray(definition?.blocks) ? definition.blocks.length : 0,
    unsavedChanges: appState.unsavedChanges,
    themesDir,
  };

  return (
    <Box
      id="workspace"
      data-model-ready={modelReady ? 'true' : 'false'}
      data-restored-page={restoredPage ? 'true' : 'false'}
      data-unsaved={appState.unsavedChanges ? 'true' : 'false'}
      sx={{ height: '100vh', display: 'flex', flexDirection: 'column' }}
    >
      <StartupPanel t={t} steps={startupSteps(t, facts)} page={pageRows(t, facts)} />
      <StatusBar />
    </Box>
  );
}

Workspace.propTypes = {
  backend: PropTypes.object.isRequired,
  t: PropTypes.func.isRequired,
  templates: PropTypes.objectOf(PropTypes.string).isRequired,
  themesDir: PropTypes.string.isRequired,
  windowSettings: PropTypes.object.isRequired,
};
