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
