// The question before an open step editor's unsaved step is dropped: by its
// own Close button, or by anything that takes the step editor away (another
// action chosen, the name editor opened, the wizard's Back). `then` runs at
// once when the step holds no changes, else on "Yes".
export function askBeforeDroppingStep({ t, openConfirm, changed }, then) {
  if (!changed) {
    then();
    return;
  }
  openConfirm({
    title: t('interactions.common.close.confirm.title', 'Discard Changes'),
    message: t('interactions.common.close.confirm', 'Are you sure you want to discard changes?'),
    onConfirm: then,
  });
}
