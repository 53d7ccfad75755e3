import { useCallback, useMemo } from 'react';
import PropTypes from 'prop-types';
import { useBroker } from '../messaging/MessageBrokerProvider.jsx';
import { useDocModel } from '../messaging/useDocModel.js';
import { useAppState } from '../state/AppStateProvider.jsx';
import { useConfig } from '../config/ConfigProvider.jsx';
import { useBlockForms } from '../blocks/useBlockForms.jsx';
import { CodeEditorPane } from '../code/CodeEditorPane.jsx';
import {
  useFollowPageInteractions,
  useInteractionsPreviewSync,
  useModelInteractionsSync,
} from '../interactions/pageInteractions.js';
import { usePageMapIds } from '../maps/usePageMapIds.js';
import { useSettingsDialog } from '../servers/useSettingsDialog.js';
import { SplitPane } from '../layout/SplitPane.jsx';
import { PreviewPane } from '../preview/PreviewPane.jsx';
import { useHeldScripts } from '../preview/useHeldScripts.js';
import { useLatest } from '../hooks/useLatest.js';
import { Toolbar } from '../layout/Toolbar.jsx';
import { useConfirm } from '../layout/ConfirmProvider.jsx';
import { useSnackbar } from '../layout/useSnackbar.js';
import { toolbarHeightOf } from '../layout/toolbarStyle.js';
import { WorkspaceContext } from './WorkspaceContext.js';
import { WorkspaceDialogs } from './WorkspaceDialogs.jsx';
import { WorkspaceSidebar } from './WorkspaceSidebar.jsx';
import { useModelWiring } from './useModelWiring.js';
import { usePreviewWiring } from './usePreviewWiring.js';
import { useStartupNotices } from './useStartupNotices.js';
import { useSessionCopyNotices } from './useSessionCopyNotices.js';
import { useToolbarActions } from './useToolbarActions.js';
import { useWorkspaceDocuments } from './useWorkspaceDocuments.js';
import { usePreloadLaterParts } from '../app/laterParts.js';
import { useRefusedMediaNotice } from '../media/useRefusedMediaNotice.js';
import { useUnsavedWork } from '../unsaved/UnsavedWorkProvider.jsx';
import { holdsAnything } from '../unsaved/unsavedLayers.js';

// The editor's working area: the document model and the preview frame wired
// through the broker (useModelWiring, usePreviewWiring), the block forms, the
// page document's life (useWorkspaceDocuments), the toolbar and what it runs
// (useToolbarActions); drawn as the sidebar, the toolbar over the code editor
// and the preview side by side, and the notice bar and dialogs. The parts
// read what they share from WorkspaceContext.
export function Workspace({ backend, t, templates, themesDir, windowSettings, mediaManager, sidebar }) {
  const broker = useBroker();
  const appState = useAppState();
  const { blockType, view, isFeatureEnabled } = useConfig();
  const openConfirm = useConfirm();
  const work = useUnsavedWork();
  const { noticeState, setSnackbarMessage, setSnackbarError, dismissSnackbar } = useSnackbar();
  const { openSettings, settingsState } = useSettingsDialog();
  const notices = useMemo(
    () => ({ notify: setSnackbarMessage, notifyError: setSnackbarError, dismiss: dismissSnackbar }),
    [setSnackbarMessage, setSnackbarError, dismissSnackbar],
  );
  const stripMedia = useCallback((definition) => mediaManager.stripMedia(definition), [mediaManager]);
  const definition = appState.localDef;
  const { sidebarOpen, openSidebar, closeSidebar } = sidebar;

  const [sendToModel, initialised] = useDocModel(broker, blockType);
  const pageMapIds = usePageMapIds(definition);
  const forms = useBlockForms({
    t,
    open: sidebarOpen,
    openSidebar,
    closeSidebar,
    sendToModel,
    definition,
    pageMapIds,
    setSnackbarError,
  });
  const preview = usePreviewWiring({
    t,
    definition,
    unsavedChanges: appState.unsavedChanges,
    sendToModel,
    openSidebar,
    formHandlers: forms.previewHandlers,
    // A page that keeps reloading its own document has its scripts held.
    onDocumentGone: () => heldScriptsNow.current.documentGone(),
    // A page that stopped the editor again with its scripts held is shown as
    // placeholders.
    isPageHeld: () => heldScriptsNow.current.pageHeld,
    backend,
    filePath: appState.currentFilePath,
  });
  const heldScripts = useHeldScripts(backend, preview.reloadPreview);
  const heldScriptsNow = useLatest(heldScripts);
  // The page goes to the preview only once it is known how much of it is
  // held.
  const previewReady = preview.previewReady && heldScripts.known;
  const modelReady = useModelWiring({
    templates,
    initialised,
    stripMedia,
    setFormValues: forms.setFormValues,
    previewReady,
  });

  const { flows, pageThemes, restoredPage } = useWorkspaceDocuments({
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
  });

  const hasBlocks = Array.isArray(definition?.blocks) && definition.blocks.length > 0;
  useFollowPageInteractions(definition, pageMapIds);
  useModelInteractionsSync({ definition, sendToModel, modelReady });
  useInteractionsPreviewSync({ sendDataToPreview: preview.sendDataToPreview, modelReady, hasBlocks, restoredPage });
  useStartupNotices({ t, notices, windowSettings });
  useSessionCopyNotices({ t, notices, sessionCopy: appState.sessionCopy, title: definition?.title });
  useRefusedMediaNotice(mediaManager, notices.notify, t);
  usePreloadLaterParts(modelReady && previewReady);

  const toolbar = useToolbarActions({
    t,
    flows,
    appState,
    forms,
    definition,
    windowSettings,
    openSettings,
    notifyError: setSnackbarError,
    sidebar,
  });
  const { editorOpen } = toolbar;

  const toolbarHeight = toolbarHeightOf(view);
  const shared = useMemo(
    () => ({ t, notices, openConfirm, sidebar, modelReady, previewReady, toolbarHeight }),
    [t, notices, openConfirm, sidebar, modelReady, previewReady, toolbarHeight],
  );

  return (
    <WorkspaceContext.Provider value={shared}>
      <WorkspaceSidebar
        forms={forms.sidebar}
        blockPreview={forms.blockPreview}
        sendDataToPreview={preview.sendDataToPreview}
      />
      <div
        id="workspace"
        data-model-ready={modelReady ? 'true' : 'false'}
        data-preview-ready={previewReady ? 'true' : 'false'}
        data-restored-page={restoredPage ? 'true' : 'false'}
        data-unsaved={appState.unsavedChanges ? 'true' : 'false'}
        data-title={definition?.title ?? ''}
        data-file-path={appState.currentFilePath ?? ''}
        data-locale={definition?.locale ?? ''}
        data-block-count={hasBlocks ? definition.blocks.length : 0}
        data-template-count={Object.keys(templates).length}
        data-themes-dir={themesDir}
      >
        <Toolbar
          t={t}
          height={toolbarHeight}
          actions={toolbar.actions}
          state={{
            formHasChanges: Boolean(forms.formHasChanges),
            // The page counts as unsaved while the sidebar holds edits too.
            unsavedChanges: Boolean(appState.unsavedChanges || holdsAnything(work.held)),
            hasBlocks,
            publishing: Boolean(flows.publishing),
            codeEditorEnabled: isFeatureEnabled('codeEditor'),
            codeEditorOpen: editorOpen,
          }}
        />
        <SplitPane
          editorOpen={editorOpen}
          height={`calc(100vh - ${toolbarHeight}px)`}
          shift={sidebarOpen && !editorOpen ? view.sidebar.width : 0}
          minWidth={view.editor.minWidth}
          barWidth={view.resizeBar.width}
          windowSettings={windowSettings}
          left={editorOpen && <CodeEditorPane />}
          right={
            <PreviewPane t={t} frame={preview.frame} heldScripts={heldScripts} copy={appState.sessionCopy.start} />
          }
        />
        <WorkspaceDialogs
          noticeState={noticeState}
          settingsState={settingsState}
          pageOptions={toolbar.pageOptions}
          pageThemes={pageThemes}
          themesDir={themesDir}
        />
      </div>
    </WorkspaceContext.Provider>
  );
}

// The props the frame hands on to the workspace as it gets them.
export const workspaceInputs = {
  backend: PropTypes.object.isRequired,
  t: PropTypes.func.isRequired,
  templates: PropTypes.objectOf(PropTypes.string).isRequired,
  themesDir: PropTypes.string.isRequired,
  windowSettings: PropTypes.object.isRequired,
  mediaManager: PropTypes.object.isRequired,
};

Workspace.propTypes = {
  ...workspaceInputs,
  sidebar: PropTypes.shape({
    sidebarOpen: PropTypes.bool.isRequired,
    openSidebar: PropTypes.func.isRequired,
    closeSidebar: PropTypes.func.isRequired,
  }).isRequired,
};
