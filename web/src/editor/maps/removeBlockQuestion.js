// The question a map form asks before it removes the block it added by
// itself. onConfirm runs on "Yes"; "No" is the preset button.
export function removeBlockQuestion(t, onConfirm) {
  return {
    title: t('block.remove.confirm.title', 'Remove Block'),
    message: t('block.remove.confirm.message', 'Closing the form without saving will remove the block. Proceed?'),
    defaultAction: 'cancel',
    onConfirm,
  };
}

// Asks the question, and on "Yes" removes the block the form added, drops its
// map record and closes the form.
export function askRemoveAddedBlock({ t, openConfirm, submitState, removeBlock, mapState, blockId, mapId, closeForm }) {
  openConfirm(
    removeBlockQuestion(t, () => {
      submitState.reset();
      removeBlock?.(blockId);
      mapState.removeMap(mapId);
      closeForm();
    }),
  );
}
