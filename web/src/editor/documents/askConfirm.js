// Asks a question through the one confirmation dialog (openConfirm of the
// confirmation provider) and resolves true for "Yes", false for "No" or a
// dismissed dialog. The cancel action is preselected.
export function askConfirm(openConfirm, { title, message }) {
  return new Promise((resolve) => {
    openConfirm({
      title,
      message,
      defaultAction: 'cancel',
      onConfirm: () => resolve(true),
      onCancel: () => resolve(false),
    });
  });
}
