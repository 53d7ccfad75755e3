import { useCallback, useEffect, useLayoutEffect, useMemo, useRef, useState } from 'react';
import PropTypes from 'prop-types';
import Box from '@mui/material/Box';
import { useBroker } from '../messaging/MessageBrokerProvider.jsx';
import { useDocModel } from '../messaging/useDocModel.js';
import { useDocModelStartup } from '../messaging/useDocModelStartup.js';
import { useResponsePipeline } from '../messaging/useResponsePipeline.js';
import { useAppState } from '../state/AppStateProvider.jsx';
import { useAppStartup } from '../state/useAppStartup.js';
import { useAppTitle } from '../state/windowTitle.js';
import { useConfig } from '../config/ConfigProvider.jsx';
import { useDebug } from '../debug/DebugProvider.jsx';
import { useWorkspaceDocumentFlows, useWorkspaceExitHandshake } from '../documents/workspaceFlows.js';
import { useBlockForms } from '../blocks/useBlockForms.jsx';
import { CodeEditorPane } from '../code/CodeEditorPane.jsx';
import { PageOptions, usePageThemes } from '../pageOptions/index.js';
import { usePreviewFrame } from '../preview/usePreviewFrame.jsx';
import { PreviewProvider } from '../preview/PreviewContext.jsx';
import { resendPageOnReload } from '../preview/resendOnReload.js';
import { useFollowPageInteractions, useInteractionsPreviewSync } from '../interactions/pageInteractions.js';
import { useInteraction } from '../interactions/InteractionsState.jsx';
import { useInteractionView } from '../interactions/InteractionViewProvider.jsx';
import { useSettingsDialog } from '../servers/index.js';
import { useUITheme } from '../theme/index.js';
import { DraggableDialog, Sidebar, SplitPane, Toolbar, useConfirm, useSnackbar } from '../layout/index.js';
import { openAddress } from '../layout/openLink.js';
import { toolbarHeightOf } from '../layout/toolbarStyle.js';
import { useCtrlShortcut } from '../layout/useShortcut.js';
import { toolbarActions } from './toolbarActions.js';
import { addBlockSteps } from './addBlock.js';
import { helpAddress } from './helpAddress.js';
import { usePreviewHandlers } from './usePreviewHandlers.js';
import { useServersAtStart } from './useServersAtStart.js';
import { useLatest } from '../hooks/useLatest.js';

const LOG_CONTEXT = 'Workspace';
const pick = (byEnv, env) => (byEnv && typeof byEnv === 'object' ? byEnv[env] : byEnv);

// The editor's working area: the document model and the preview frame wired
// through the broker, the toolbar and its actions, the code editor and the
// preview side by side, the notice bar and the dialogs, and beside them the
// sidebar with the block forms and `blockPreview`.
export function Workspace({
  backend,
  t,
  templates,
  themesDir,
  windowSettings,
  mediaManager,
  sidebar,
  blockPreview = null,
}) {
  const broker = useBroker();
  const appState = useAppState();
  const { blockType, view, env, isFeatureEnabled } = useConfig();
  const { debug } = useDebug();
  const interaction = useInteraction();
  const interactionView = useInteractionView();
  const [openConfirm] = useConfirm();
  const { Snackbar, setSnackbarMessage, setSnackbarError } = useSnackbar();
  const { openSettings, SettingsDialog } = useSettingsDialog();
  const { setTheme, userTheme } = useUITheme();
  const stripMedia = useCallback((definition) => mediaManager.stripMedia(definition), [mediaManager]);
  const definition = appState.localDef;
  const { sidebarOpen, openSidebar, closeSidebar } = sidebar;

  const [sendToModel, initialised] = useDocModel(broker, blockType);

  const forms = useBlockForms({
    t,
    open: sidebarOpen,
    openSidebar,
    closeSidebar,
    sendToModel,
    definition,
    setSnackbarError,
    setSnackbarMessage,
  });
  const onPreviewMessage = usePreviewHandlers({ definition, openSidebar, formHandlers: forms.previewHandlers });
  const preview = usePreviewFrame({
    origin: pick(view.preview.origin, env),
    src: pick(view.preview.src, env),
    onMessage: onPreviewMessage,
  });
  useEffect(() => {
    broker.setPreviewSender(preview.sendDataToPreview, preview.sendBlockToPreview);
    broker.setPreviewListener(onPreviewMessage);
  }, [broker, preview.sendDataToPreview, preview.sendBlockToPreview, onPreviewMessage]);
  const pageNow = useLatest({ definition, unsavedChanges: appState.unsavedChanges });
  useEffect(
    () => resendPageOnReload(preview.queue, { sendToModel, getPage: () => pageNow.current }),
    [preview.queue, sendToModel, pageNow],
  );
  useResponsePipeline(broker, { stripMedia, setFormValues: forms.setFormValues });
  const modelReady = useDocModelStartup(broker, templates, initialised);
  useEffect(() => {
    if (modelReady) debug('✅ Document Model Ready', LOG_CONTEXT);
  }, [modelReady, debug]);
  useEffect(() => {
    if (preview.previewReady) debug('✅ Preview Ready', LOG_CONTEXT);
  }, [preview.previewReady, debug]);

  const setAppTitle = useAppTitle();
  // The command-line page opens through the document flows, which tell the
  // user when it cannot be opened. They are made further down (they need the
  // page themes); the start-up step calls this only from its effect, after
  // the layout effect below has handed them over.
  const flowsRef = useRef(null);
  const openPage = useCallback((path) => flowsRef.current.openDefinition(path), []);
  const restoredPage = useAppStartup({
    broker,
    definition,
    modelReady,
    previewReady: preview.previewReady,
    openPage,
    openOnStart: appState.openOnStart,
  });

  const hasBlocks = Array.isArray(definition?.blocks) && definition.blocks.length > 0;
  useFollowPageInteractions(definition);
  useInteractionsPreviewSync({ sendDataToPreview: preview.sendDataToPreview, modelReady, hasBlocks, restoredPage });

  const title = definition?.title;
  useEffect(() => {
    setAppTitle(title ?? '');
  }, [title, setAppTitle]);

  useServersAtStart(t, setSnackbarError);
  const pageThemes = usePageThemes({
    themesDir,
    notify: setSnackbarMessage,
    ready: modelReady && preview.previewReady,
  });

  const flows = useWorkspaceDocumentFlows({
    t,
    backend,
    appState,
    definition,
    sendToModel,
    openPage,
    setAppTitle,
    stripMedia,
    openConfirm,
    notify: setSnackbarMessage,
    notifyError: setSnackbarError,
    // A page replaced after "Yes" leaves no block form behind in the sidebar.
    closeSidebar: () => {
      forms.closeForm?.();
      closeSidebar();
    },
    clearFormValues: () => forms.setFormValues?.({}),
    ...(pageThemes ? { loadThemeCss: pageThemes.loadThemeCss } : {}),
  });
  useLayoutEffect(() => {
    flowsRef.current = flows;
  }, [flows]);
  useWorkspaceExitHandshake({ t, openConfirm, formHasChanges: Boolean(forms.formHasChanges) });

  // A settings store that was damaged or could not be opened: told once.
  const settingsNotice = windowSettings.notice;
  useEffect(() => {
    if (settingsNotice) setSnackbarMessage(settingsNotice.message, settingsNotice);
  }, [settingsNotice, setSnackbarMessage]);

  const codeEditorEnabled = isFeatureEnabled('codeEditor');
  const [editorOpen, setEditorOpen] = useState(false);
  const toggleEditor = useCallback(() => {
    const next = !editorOpen;
    setEditorOpen(next);
    Promise.resolve(windowSettings.setEditorVisibility(next)).catch((error) =>
      console.error(`[${LOG_CONTEXT}] Failed to store the code editor's visibility:`, error),
    );
  }, [editorOpen, windowSettings]);
  const [pageOptionsOpen, setPageOptionsOpen] = useState(false);

  const latest = useLatest({
    t,
    definition,
    interaction,
    view: interactionView,
    openConfirm,
    forms,
    sidebarOpen,
    openSidebar,
  });
  const actions = toolbarActions({
    flows,
    definition,
    // Replacing the page also drops the edits of an unsubmitted block form.
    unsavedChanges: Boolean(appState.unsavedChanges || forms.formHasChanges),
    currentFilePath: appState.currentFilePath,
    publishPath: appState.publishPath,
    addBlock: () => addBlockSteps(latest.current),
    openPageOptions: () => setPageOptionsOpen(true),
    openSettings,
    toggleEditor,
    openHelp: () => openAddress(helpAddress(t), undefined, (text) => setSnackbarError(text)),
  });

  useCtrlShortcut('o', actions.open);

  const toolbarHeight = toolbarHeightOf(view);
  const sidebarContent = useMemo(() => {
    const { SidebarContent } = forms;
    return SidebarContent ? <SidebarContent t={t} /> : null;
  }, [forms, t]);

  return (
    <>
      <Sidebar open={sidebarOpen} blockPreview={blockPreview} toolbarHeight={toolbarHeight} width={view.sidebar.width}>
        <div id="sidebar-content" style={{ flex: 1, overflowY: 'auto' }}>
          {sidebarOpen ? <PreviewProvider value={preview.sendDataToPreview}>{sidebarContent}</PreviewProvider> : null}
        </div>
      </Sidebar>
      <Box
        id="workspace"
        data-model-ready={modelReady ? 'true' : 'false'}
        data-preview-ready={preview.previewReady ? 'true' : 'false'}
        data-restored-page={restoredPage ? 'true' : 'false'}
        data-unsaved={appState.unsavedChanges ? 'true' : 'false'}
        data-title={title ?? ''}
        data-file-path={appState.currentFilePath ?? ''}
        data-locale={definition?.locale ?? ''}
        data-block-count={hasBlocks ? definition.blocks.length : 0}
        data-template-count={Object.keys(templates).length}
        data-themes-dir={themesDir}
        sx={{ height: '100vh', display: 'flex', flexDirection: 'column', overflow: 'hidden' }}
      >
        <Toolbar
          t={t}
          height={toolbarHeight}
          actions={actions}
          state={{
            formHasChanges: Boolean(forms.formHasChanges),
            unsavedChanges: Boolean(appState.unsavedChanges),
            hasBlocks,
            publishing: Boolean(flows.publishing),
            codeEditorEnabled,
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
          left={editorOpen && <CodeEditorPane t={t} />}
          right={<preview.PreviewFrame />}
        />
        <Snackbar />
        <PageOptions
          t={t}
          open={pageOptionsOpen}
          onClose={() => setPageOptionsOpen(false)}
          themesDir={themesDir}
          notify={setSnackbarMessage}
          modelReady={modelReady}
          previewReady={preview.previewReady}
          pageThemes={pageThemes ?? undefined}
        />
        <SettingsDialog
          t={t}
          setTheme={setTheme}
          userTheme={userTheme}
          openConfirm={openConfirm}
          DialogComponent={DraggableDialog}
        />
      </Box>
    </>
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
  blockPreview: PropTypes.node,
};
