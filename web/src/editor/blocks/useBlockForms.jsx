import { useCallback, useLayoutEffect, useMemo, useState, useSyncExternalStore } from 'react';
import { useBroker } from '../messaging/MessageBrokerProvider.jsx';
import { useBackendAPI } from '../backend/BackendProvider.jsx';
import { useConfig } from '../config/ConfigProvider.jsx';
import { useMapState } from '../maps/MapStateProvider.jsx';
import { useInteraction } from '../interactions/InteractionsState.jsx';
import { useInteractionView } from '../interactions/InteractionViewProvider.jsx';
import { enterInteractionsEditor } from '../interactions/enterInteractions.js';
import { InteractionsEditor } from '../interactions/InteractionsEditor.jsx';
import { useConfirm, useSnackbar } from '../layout/index.js';
import { useSetBlockPreview } from '../workspace/BlockPreviewContext.js';
import { FormStateScope, useFormStateValue } from './FormStateProvider.jsx';
import { BlockView } from './BlockView.jsx';
import { createBrowseFile } from './browseFile.js';
import { blockButtonHandlers } from './previewHandlers.js';
import { useBlockSenders } from './useBlockSenders.js';
import { useBlockView } from './useBlockView.js';
import { interactionsMapData } from './interactionsMapData.js';
import { useLatest } from '../hooks/useLatest.js';

// A value that a component of fixed identity can follow: written while the
// owner draws, announced once the owner's drawing is committed.
function createLatest() {
  let value = null;
  const listeners = new Set();
  return {
    put(next) {
      value = next;
    },
    announce() {
      for (const listener of listeners) listener();
    },
    get: () => value,
    subscribe(listener) {
      listeners.add(listener);
      return () => listeners.delete(listener);
    },
  };
}

// The workspace's block-forms part: the form state, the block view shown in
// the sidebar, the Add Block steps' share, the preview's block buttons and
// the form values the document model's answers fill in.
//   ({t, open, openSidebar, closeSidebar, sendToModel, definition,
//     setSnackbarError?, setSnackbarMessage?, interactionsPanel?})
//   -> {SidebarContent, onAddBlock, formHasChanges, previewHandlers, setFormValues,
//       closeForm, formState, setInteractionsSaved}
// While interactions mode is on, the sidebar shows `interactionsPanel`, by
// default the interactions editor, in place of the block form.
export function useBlockForms({
  t,
  open,
  openSidebar,
  closeSidebar,
  sendToModel,
  definition,
  setSnackbarError,
  setSnackbarMessage,
  interactionsPanel,
}) {
  const formState = useFormStateValue();
  const { blockType, featureType } = useConfig();
  const { mediaManager } = useBroker();
  const backend = useBackendAPI();
  const mapState = useMapState();
  const interaction = useInteraction();
  const interactionView = useInteractionView();
  const [openConfirm] = useConfirm();
  const setBlockPreview = useSetBlockPreview();
  const ownNotices = useSnackbar();
  const notifyError = setSnackbarError ?? ownNotices.setSnackbarError;
  const notify = setSnackbarMessage ?? ownNotices.setSnackbarMessage;
  const [browseFile] = useState(() => createBrowseFile());

  const view = useBlockView({
    formState,
    blockTypes: blockType,
    definition,
    mediaManager,
    sidebarOpen: open,
    openSidebar,
    closeSidebar,
    setBlockPreview,
    setSnackbarError: notifyError,
    t,
  });
  const senders = useBlockSenders({
    sendToModel,
    mediaManager,
    blockTypes: blockType,
    closeSidebar,
    setFormValues: formState.setFormValues,
  });

  const latest = useLatest({
    t,
    definition,
    blockTypes: blockType,
    currentBlockId: formState.currentBlockId,
    openForEditing: view.openForEditing,
    removeBlock: senders.removeBlock,
    sendToModel,
    removeMap: mapState.removeMap,
    closeSidebar,
    openConfirm,
    interaction,
    interactionView,
    setFormValues: formState.setFormValues,
    setInteractionsSaved: view.setInteractionsSaved,
    blockForm: formState.blockForm,
  });
  const [previewHandlers] = useState(() => blockButtonHandlers(() => latest.current));

  // A map form asks for the interactions editor of its map.
  const enterInteractions = useCallback(
    (webmapId, blockId, layers, zoomSeries) => {
      const now = latest.current;
      const block = (now.definition?.blocks ?? []).find((candidate) => candidate?.id === blockId);
      enterInteractionsEditor({
        interaction: now.interaction,
        view: now.interactionView,
        definition: now.definition,
        map: interactionsMapData(block, now.blockTypes, { webmapId, blockId, layers, zoomSeries }),
      });
      if (block) now.setFormValues(block);
    },
    [latest],
  );

  // The block view's exit from the interactions editor: a save of unsaved
  // changes is reported to the form; the form shows again, or the sidebar
  // closes when the editor was opened without a form.
  const leaveInteractions = useCallback(
    ({ saved, hadChanges }) => {
      const now = latest.current;
      if (saved && hadChanges) now.setInteractionsSaved(true);
      now.interactionView.exitInteractions();
      now.interaction.exitInteractionsMode();
      if (!now.blockForm) now.closeSidebar?.();
    },
    [latest],
  );

  const { setEditMode, closeForm } = view;
  const blockFormOpen = Boolean(formState.blockForm);
  const onAddBlock = useCallback(() => {
    setEditMode(false);
    if (blockFormOpen) closeForm();
  }, [setEditMode, closeForm, blockFormOpen]);

  const content = {
    formState,
    view,
    definition,
    blockTypes: blockType,
    featureType,
    closeSidebar,
    onSubmit: senders.onSubmit,
    removeBlock: senders.removeBlock,
    browseFile,
    fileExists: backend.fileExists,
    mediaManager,
    enterInteractions,
    interactionsMode: Boolean(interactionView.showInteractions),
    interactionsHaveChanges: Boolean(
      interaction.hasChanges || (interactionView.inWizard() && interaction.hasWizardChanges()),
    ),
    interactionsPanel:
      interactionsPanel === undefined ? <InteractionsEditor t={t} leave={leaveInteractions} /> : interactionsPanel,
    setSnackbarError: notifyError,
    setSnackbarMessage: notify,
    Notices: setSnackbarError ? null : ownNotices.Snackbar,
  };
  const [store] = useState(createLatest);
  store.put(content);
  useLayoutEffect(() => store.announce());

  const [SidebarContent] = useState(() => {
    function BlockFormsSidebar({ t: translate }) {
      const { formState: value, Notices, ...rest } = useSyncExternalStore(store.subscribe, store.get);
      return (
        <FormStateScope value={value}>
          <BlockView {...rest} t={translate} />
          {Notices ? <Notices /> : null}
        </FormStateScope>
      );
    }
    return BlockFormsSidebar;
  });

  return useMemo(
    () => ({
      SidebarContent,
      onAddBlock,
      formHasChanges: formState.isDirty,
      previewHandlers,
      setFormValues: formState.setFormValues,
      closeForm: view.closeForm,
      formState,
      setInteractionsSaved: view.setInteractionsSaved,
    }),
    // A new result whenever the sidebar's content changes, so that the
    // workspace draws it again.
    // eslint-disable-next-line react-hooks/exhaustive-deps
    [
      SidebarContent,
      onAddBlock,
      formState,
      previewHandlers,
      view,
      definition,
      interactionView.showInteractions,
      interaction.hasChanges,
      senders,
    ],
  );
}
