import { useCallback, useState } from 'react';
import { openAddress } from '../layout/openLink.js';
import { useCtrlShortcut } from '../layout/useShortcut.js';
import { useInteraction } from '../interactions/InteractionsState.jsx';
import { useInteractionView } from '../interactions/InteractionViewProvider.jsx';
import { useBroker } from '../messaging/MessageBrokerProvider.jsx';
import { useLatest } from '../hooks/useLatest.js';
import { useUnsavedWork } from '../unsaved/UnsavedWorkProvider.jsx';
import { holdsAnything } from '../unsaved/unsavedLayers.js';
import { toolbarActions } from './toolbarActions.js';
import { addBlockSteps } from './addBlock.js';
import { helpAddress } from './helpAddress.js';
import { log } from '../../shared/log.js';

const LOG_CONTEXT = 'Workspace';

// What the toolbar runs and the two panes it opens: the code editor (its
// visibility stored in windowSettings) and Page Options. Ctrl+O runs Open.
// Add Block leaves the interactions editor (asking first when it holds
// changes) and opens the sidebar ({sidebarOpen, openSidebar}) for adding.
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
  sidebar,
}) {
  const interaction = useInteraction();
  const interactionView = useInteractionView();
  const work = useUnsavedWork();
  const broker = useBroker();
  const [editorOpen, setEditorOpen] = useState(false);
  const toggleEditor = useCallback(() => {
    const next = !editorOpen;
    setEditorOpen(next);
    Promise.resolve(windowSettings.setEditorVisibility(next)).catch((error) =>
      log.error(`[${LOG_CONTEXT}] Failed to store the code editor's visibility:`, error),
    );
  }, [editorOpen, windowSettings]);
  const [pageOptionsOpen, setPageOptionsOpen] = useState(false);

  const addBlockNow = useLatest({
    t,
    definition,
    interaction,
    view: interactionView,
    work,
    forms,
    sidebarOpen: sidebar.sidebarOpen,
    openSidebar: sidebar.openSidebar,
    send: (...args) => broker.sendDataToPreview?.(...args),
  });
  const actions = toolbarActions({
    flows,
    definition,
    // Replacing the page also drops the edits the sidebar holds (an
    // unsubmitted block form, the interactions editor and its wizard).
    unsavedChanges: Boolean(appState.unsavedChanges || holdsAnything(work.held)),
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
