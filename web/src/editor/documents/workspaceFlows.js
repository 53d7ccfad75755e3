import { useMemo, useState } from 'react';
import { useAppState } from '../state/AppStateProvider.jsx';
import { useDocumentManager } from './useDocumentManager.js';
import { useExitHandshake } from './useExitHandshake.js';

// The document flows as the workspace's toolbar calls them:
//   newPage(unsavedChanges), open(unsavedChanges), save(definition),
//   saveAs(definition), publish(definition), publishAs(definition),
//   openDefinition(path), and `publishing` while a publish runs.
// args: {t, stripMedia, setAppTitle, notify, openConfirm} and optionally
// closeSidebar, loadThemeCss, clearFormValues.
export function useWorkspaceDocumentFlows(args) {
  const [publishing, setPublishing] = useState(false);
  const flows = useDocumentManager({ ...args, setSnackbarMessage: args.notify, setPublishing });
  return useMemo(
    () => ({
      publishing,
      newPage: (unsavedChanges) => flows.newPage(undefined, unsavedChanges),
      open: (unsavedChanges) => flows.openPage(unsavedChanges),
      openDefinition: flows.openDefinition,
      save: flows.saveContent,
      saveAs: flows.saveContentAs,
      publish: flows.publishToDisk,
      publishAs: flows.publishAs,
    }),
    [flows, publishing],
  );
}

// Asks before the window closes while the page has unsaved changes, or the
// sidebar holds edits the page lacks (`sidebarHoldsEdits`).
export function useWorkspaceExitHandshake({ t, openConfirm, sidebarHoldsEdits = false }) {
  const { unsavedChanges } = useAppState();
  useExitHandshake(Boolean(unsavedChanges || sidebarHoldsEdits), t, openConfirm);
}
