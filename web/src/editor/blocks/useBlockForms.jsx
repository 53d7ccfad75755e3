import { useCallback, useEffect, useState } from 'react';
import { useBroker } from '../messaging/MessageBrokerProvider.jsx';
import { useBackendAPI } from '../backend/BackendProvider.jsx';
import { useConfig } from '../config/ConfigProvider.jsx';
import { useMapState } from '../maps/MapStateProvider.jsx';
import { useInteraction } from '../interactions/InteractionsState.jsx';
import { useInteractionView } from '../interactions/InteractionViewProvider.jsx';
import { enterInteractionsEditor } from '../interactions/enterInteractions.js';
import { leaveInteractionsDiscarding, leaveInteractionsWithoutMap } from '../interactions/discardEdits.js';
import { InteractionsEditor } from '../app/laterParts.js';
import { useConfirm } from '../layout/ConfirmProvider.jsx';
import { useFormStateValue } from './FormStateProvider.jsx';
import { createBrowseFile } from './browseFile.js';
import { blockButtonHandlers } from './previewHandlers.js';
import { useBlockSenders } from './useBlockSenders.js';
import { useBlockView } from './useBlockView.js';
import { interactionsMapData } from './interactionsMapData.js';
import { useLatest } from '../hooks/useLatest.js';
import { useBlockRegistry } from './BlockRegistryProvider.jsx';
import { useUnsavedWork } from '../unsaved/UnsavedWorkProvider.jsx';
import { Drops, holdsAny } from '../unsaved/unsavedLayers.js';

// The workspace's block-forms part: the form state, the block view shown in
// the sidebar, the Add Block steps' share, the preview's block buttons and
// the form values the document model's answers fill in.
//   ({t, open, openSidebar, closeSidebar, sendToModel, definition,
//     pageMapIds, setSnackbarError})
//   -> {sidebar, blockPreview, onAddBlock, formHasChanges,
//       interactionsHaveChanges, previewHandlers, setFormValues, closeForm,
//       formState, setInteractionsSaved}
// pageMapIds: the element ids of the page's maps.
// `sidebar` is what BlockFormsSidebar draws; `blockPreview` what the sidebar
// shows of the block type being added. While interactions mode is on, the
// sidebar shows the interactions editor in place of the block form.
export function useBlockForms({
  t,
  open,
  openSidebar,
  closeSidebar,
  sendToModel,
  definition,
  pageMapIds = [],
  setSnackbarError,
}) {
  const formState = useFormStateValue();
  const { blockType, featureType } = useConfig();
  const broker = useBroker();
  const { mediaManager } = broker;
  const backend = useBackendAPI();
  const mapState = useMapState();
  const interaction = useInteraction();
  const interactionView = useInteractionView();
  const openConfirm = useConfirm();
  const work = useUnsavedWork();
  const [blockPreview, setBlockPreview] = useState(null);
  const [browseFile] = useState(() => createBrowseFile());
  const { typeRegistry } = useBlockRegistry();

  const view = useBlockView({
    formState,
    blockTypes: blockType,
    definition,
    mediaManager,
    sidebarOpen: open,
    openSidebar,
    closeSidebar,
    setBlockPreview,
    setSnackbarError,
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
    typeRegistry,
    blockTypes: blockType,
    currentBlockId: formState.currentBlockId,
    openForEditing: view.openForEditing,
    removeBlock: senders.removeBlock,
    sendToModel,
    removeMap: mapState.removeMap,
    closeSidebar,
    closeForm: view.closeForm,
    openConfirm,
    interaction,
    interactionView,
    setFormValues: formState.setFormValues,
    setInteractionsSaved: view.setInteractionsSaved,
    blockForm: formState.blockForm,
    formValues: formState.formValues,
    work,
    send: (...args) => broker.sendDataToPreview?.(...args),
  });

  // The preview's Edit on a block: what the sidebar shows in its place goes
  // (the interactions editor, another block's form), after the question
  // when it holds edits; the block's form then opens.
  const editBlock = useCallback(
    (id) => {
      const now = latest.current;
      const shown = now.interactionView.showInteractions;
      const otherForm = Boolean(now.blockForm) && now.currentBlockId !== id;
      const drops = [...(shown ? Drops.interactionsEditor : []), ...(otherForm ? Drops.form : [])];
      now.work.askBeforeDropping(drops, () => {
        const then = latest.current;
        if (then.interactionView.showInteractions) {
          leaveInteractionsDiscarding({
            interaction: then.interaction,
            view: then.interactionView,
            send: then.send,
            definition: then.definition,
          });
        }
        return then.openForEditing(id);
      });
    },
    [latest],
  );
  // editBlock keeps its identity: it reads everything through `latest`.
  const [previewHandlers] = useState(() => blockButtonHandlers(() => ({ ...latest.current, editBlock })));

  // A map form asks for the interactions editor of its map.
  const enterInteractions = useCallback(
    (webmapId, blockId, layers, zoomSeries) => {
      const now = latest.current;
      const block = (now.definition?.blocks ?? []).find((candidate) => candidate?.id === blockId);
      enterInteractionsEditor({
        interaction: now.interaction,
        view: now.interactionView,
        definition: now.definition,
        map: interactionsMapData(block, now.typeRegistry, now.blockTypes, { webmapId, blockId, layers, zoomSeries }),
      });
      if (block) now.setFormValues(block);
    },
    [latest],
  );

  // The block view's exit from the interactions editor: a save of unsaved
  // changes is reported to the form of the map's block when that form lies
  // below the editor, and to no other; the form shows again, or the sidebar
  // closes when the editor was opened without a form.
  const leaveInteractions = useCallback(
    ({ saved, hadChanges }) => {
      const now = latest.current;
      const blockId = now.interaction.blockId;
      if (saved && hadChanges && now.blockForm && blockId && now.formValues?.id === blockId) {
        now.setInteractionsSaved(blockId);
      }
      now.interactionView.exitInteractions();
      now.interaction.exitInteractionsMode();
      if (!now.blockForm) now.closeSidebar?.();
    },
    [latest],
  );

  // Closing the sidebar (the edited block removed, another page opened or a
  // new one made) leaves the interactions editor, dropping what it holds
  // unsaved, so that the next form opens without it.
  const showInteractions = Boolean(interactionView.showInteractions);
  useEffect(() => {
    if (open || !showInteractions) return;
    const now = latest.current;
    leaveInteractionsDiscarding({
      interaction: now.interaction,
      view: now.interactionView,
      send: (...args) => broker.sendDataToPreview?.(...args),
      definition: now.definition,
    });
  }, [open, showInteractions, latest, broker]);

  // The interactions editor leaves once its map has left the page (removed
  // in the preview, a side text turned to text or an image, a code change, a
  // new page), its edits with it: the author was asked before the map went,
  // or had nothing unsaved.
  const mapGone = showInteractions && !pageMapIds.includes(interaction.webmapId);
  useEffect(() => {
    if (!mapGone) return;
    const now = latest.current;
    leaveInteractionsWithoutMap({
      interaction: now.interaction,
      view: now.interactionView,
      definition: now.definition,
    });
    if (!now.blockForm) now.closeSidebar?.();
  }, [mapGone, latest]);

  const { setEditMode, closeForm } = view;
  const blockFormOpen = Boolean(formState.blockForm);
  const onAddBlock = useCallback(() => {
    setEditMode(false);
    if (blockFormOpen) closeForm();
  }, [setEditMode, closeForm, blockFormOpen]);

  // Edits the interactions editor holds: in its working copy, or in the
  // wizard and its editors, as the owner of the unsaved work knows them.
  const interactionsHaveChanges = holdsAny(work.held, Drops.interactionsEditor);

  const sidebar = {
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
    interactionsMode: showInteractions,
    interactionsHaveChanges,
    interactionsPanel: <InteractionsEditor t={t} leave={leaveInteractions} />,
  };

  return {
    sidebar,
    blockPreview,
    onAddBlock,
    formHasChanges: formState.isDirty,
    interactionsHaveChanges,
    previewHandlers,
    setFormValues: formState.setFormValues,
    closeForm: view.closeForm,
    formState,
    setInteractionsSaved: view.setInteractionsSaved,
  };
}
