import { useCallback, useState } from 'react';
import { openAddress } from '../layout/openLink.js';
import { useCtrlShortcut } from '../layout/useShortcut.js';
import { useLatest } from '../hooks/useLatest.js';
import { toolbarActions } from './toolbarActions.js';
import { addBlockSteps } from './addBlock.js';
import { helpAddress } from './helpAddress.js';

const LOG_CONTEXT = 'Workspace';

// What the toolbar runs and the two panes it opens: the code editor (its
// visibility stored in windowSettings) and Page Options. Ctrl+O runs Open.
//   addBlock: what Add Block reads ({t, definition, interaction, view,
//   openConfirm, forms, sidebarOpen, openSidebar}), as of the last drawing.
// Returns {actions, editorOpen, pageOptions: {open, close}}.
export function useToolbarActions({
  t,
  flows,
  appState,
  forms,
  definition,
  windowSettings,
  openSettings,
  notifyError,
  addBlock,
}) {
  const [editorOpen, setEditorOpen] = useState(false);
  const toggleEditor = useCallback(() => {
    const next = !editorOpen;
    setEditorOpen(next);
    Promise.resolve(windowSettings.setEditorVisibility(next)).catch((error) =>
      console.error(`[${LOG_CONTEXT}] Failed to store the code editor's visibility:`, error),
    );
  }, [editorOpen, windowSettings]);
  const [pageOptionsOpen, setPageOptionsOpen] = useState(false);

  const addBlockNow = useLatest(addBlock);
  const actions = toolbarActions({
    flows,
    definition,
    // Replacing the page also drops the edits of an unsubmitted block form.
    unsavedChanges: Boolean(appState.unsavedChanges || forms.formHasChanges),
    currentFilePath: appState.currentFilePath,
    publishPath: appState.publishPath,
    addBlock: () => addBlockSteps(addBlockNow.current),
    openPageOptions: () => setPageOptionsOpen(true),
    openSettings,
    toggleEditor,
    openHelp: () => openAddress(helpAddress(t), undefined, (text) => notifyError(text)),
  });

  useCtrlShortcut('o', actions.open);

  return { actions, editorOpen, pageOptions: { open: pageOptionsOpen, close: () => setPageOptionsOpen(false) } };
}
