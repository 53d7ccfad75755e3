import { MessageTypes, ModelRequests } from '../../shared/messages.js';

// The handlers of the preview's block buttons (Edit, Delete, Move up and
// down). `get()` answers the current values: {definition, typeRegistry, blockTypes,
// currentBlockId, editBlock, removeBlock, sendToModel, removeMap,
// closeSidebar, closeForm, interaction, interactionView, openConfirm, t};
// editBlock(id) opens the block's form in place of what the sidebar shows.
export function blockButtonHandlers(get) {
  const move =
    (request) =>
    ({ id }) =>
      get().sendToModel(request(id));
  return {
    [MessageTypes.fetchBlock]: ({ id }) => get().editBlock(id),
    [MessageTypes.moveUp]: move(ModelRequests.moveUp),
    [MessageTypes.moveDown]: move(ModelRequests.moveDown),
    [MessageTypes.removeBlock]: ({ id }) => {
      const { t, openConfirm } = get();
      openConfirm({
        title: t('block.remove.title', 'Confirm Remove Block'),
        message: t('block.remove.message', 'Are you sure you want to remove this block?'),
        defaultAction: 'cancel',
        onConfirm: () => {
          const now = get();
          const block = (now.definition?.blocks ?? []).find((candidate) => candidate?.id === id);
          const mapId = now.typeRegistry.mapElementIdOf(block, now.blockTypes);
          if (mapId) now.removeMap(mapId);
          now.removeBlock(id);
          if (now.currentBlockId !== id) return;
          // The form goes with its block. An interactions editor open over
          // it on another map stays, and takes the sidebar along when it
          // leaves.
          if (now.interactionView?.showInteractions && now.interaction?.webmapId !== mapId) now.closeForm();
          else now.closeSidebar();
        },
      });
    },
  };
}
