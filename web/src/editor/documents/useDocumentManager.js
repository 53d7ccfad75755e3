import { useState } from 'react';
import * as platformDialogs from '../../platform/dialog.js';
import { useAppState } from '../state/AppStateProvider.jsx';
import { useBackendAPI } from '../backend/BackendProvider.jsx';
import { useBroker } from '../messaging/MessageBrokerProvider.jsx';
import { createDocumentFlows } from './documentFlows.js';
import { useLatest } from '../hooks/useLatest.js';
import { useBlockRegistry } from '../blocks/BlockRegistryProvider.jsx';

// The document operations for the toolbar and the start-up step:
//   newPage(closeFormAndSidebar, unsavedChanges), openDefinition(path?),
//   saveContent(definition), saveContentAs(definition),
//   publishToDisk(definition), publishAs(definition).
// options: t, stripMedia, setAppTitle, setSnackbarMessage, openConfirm, and
// optionally closeSidebar, loadThemeCss(name, forced), clearFormValues and
// dialogs {open, save} (the shell's file dialogs by default).
export function useDocumentManager(options) {
  const appState = useAppState();
  const backend = useBackendAPI();
  const broker = useBroker();
  const { typeRegistry } = useBlockRegistry();
  const latest = useLatest({
    dialogs: platformDialogs,
    ...options,
    appState,
    backend,
    broker,
    mediaMembers: typeRegistry.MEDIA_MEMBERS,
    notify: options.setSnackbarMessage,
    stripMedia: options.stripMedia ?? ((definition) => definition),
  });
  const [flows] = useState(() => createDocumentFlows(() => latest.current));
  return flows;
}
