import { useCallback, useEffect, useLayoutEffect, useRef } from 'react';
import { useBroker } from '../messaging/MessageBrokerProvider.jsx';
import { useAppState } from '../state/AppStateProvider.jsx';
import { useAppStartup } from '../state/useAppStartup.js';
import { useAppTitle } from '../state/windowTitle.js';
import { useWorkspaceDocumentFlows, useWorkspaceExitHandshake } from '../documents/workspaceFlows.js';
import { usePageThemes } from '../pageOptions/usePageThemes.js';
import { useConfig } from '../config/ConfigProvider.jsx';
import { useUnsavedWork } from '../unsaved/UnsavedWorkProvider.jsx';
import { Drops, holdsAnything } from '../unsaved/unsavedLayers.js';

// The page document's life in the workspace: the page opened or restored at
// start, the window title, the page themes, the document flows the toolbar
// runs, and the question before the window closes with unsaved changes.
//   forms: the block forms ({closeForm, setFormValues}), whose form a
//   replaced page leaves behind;
//   notices: {notify, notifyError, dismiss}.
// Returns {flows, pageThemes, restoredPage}.
export function useWorkspaceDocuments({
  t,
  backend,
  definition,
  sendToModel,
  stripMedia,
  modelReady,
  previewReady,
  themesDir,
  notices,
  openConfirm,
  forms,
  closeSidebar,
}) {
  const broker = useBroker();
  const appState = useAppState();
  const setAppTitle = useAppTitle();
  const { isFeatureEnabled } = useConfig();
  const work = useUnsavedWork();

  // The command-line page opens through the document flows, which tell the
  // user when it cannot be opened. They are made further down (they need the
  // page themes); the start-up step calls this only from its effect, after
  // the layout effect below has handed them over.
  const flowsRef = useRef(null);
  const openPage = useCallback((path, options) => flowsRef.current.openDefinition(path, options), []);
  const restoredPage = useAppStartup({
    broker,
    definition,
    modelReady,
    previewReady,
    openPage,
    openOnStart: appState.openOnStart,
  });

  const title = definition?.title;
  useEffect(() => {
    setAppTitle(title ?? '');
  }, [title, setAppTitle]);

  const pageThemes = usePageThemes({ themesDir, notify: notices.notify, ready: modelReady && previewReady });

  const flows = useWorkspaceDocumentFlows({
    t,
    backend,
    appState,
    definition,
    sendToModel,
    setAppTitle,
    stripMedia,
    openConfirm,
    isFeatureEnabled,
    notify: notices.notify,
    notifyError: notices.notifyError,
    dismissNotice: notices.dismiss,
    // A page replaced after "Yes" leaves no block form behind in the sidebar.
    closeSidebar: () => {
      forms.closeForm?.();
      closeSidebar();
    },
    clearFormValues: () => forms.setFormValues?.({}),
    // A save leaves the page marked unsaved while the sidebar holds edits
    // its file lacks.
    holdsUnsavedWork: () => work.holds(Drops.sidebar),
    ...(pageThemes ? { loadThemeCss: pageThemes.loadThemeCss } : {}),
  });
  useLayoutEffect(() => {
    flowsRef.current = flows;
  }, [flows]);
  useWorkspaceExitHandshake({ t, openConfirm, sidebarHoldsEdits: holdsAnything(work.held) });

  return { flows, pageThemes, restoredPage };
}
