import { useMemo } from 'react';
import { useAppState } from '../state/AppStateProvider.jsx';
import { useDocumentManager } from './useDocumentManager.js';
import { useExitHandshake } from './useExitHandshake.js';

// The document flows as the workspace's toolbar calls them:
//   newPage(unsavedChanges), open(), save(definition), saveAs(definition),
//   publish(definition), publishAs(definition), and openDefinition(path).
// args: {t, stripMedia, setAppTitle, notify, openConfirm} and optionally
// closeSidebar, loadThemeCss, clearFormValues.
export function useWorkspaceDocumentFlows(args) {
  const flows = useDocumentManager({ ...args, setSnackbarMessage: args.notify });
  return useMemo(
    () => ({
      newPage: (unsavedChanges) => flows.newPage(undefined, unsavedChanges),
      open: () => flows.openDefinition(),
      openDefinition: flows.openDefinition,
      save: flows.saveContent,
      saveAs: flows.saveContentAs,
      publish: flows.publishToDisk,
      publishAs: flows.publishAs,
    }),
    [flows],
  );
}

// Asks before the window closes while the page has unsaved changes.
export function useWorkspaceExitHandshake({ t, openConfirm }) {
  const { unsavedChanges } = useAppState();
  useExitHandshake(unsavedChanges, t, openConfirm);
}
