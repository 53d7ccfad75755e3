// Closes at once when there is nothing to lose; otherwise asks "Discard
// Changes" through the confirmation dialog's `openConfirm` and closes on Yes.
export function closeWithConfirm(close, hasChanges, t, openConfirm) {
  if (!hasChanges || !openConfirm) {
    close();
    return;
  }
  openConfirm({
    title: t('sidebar.close.confirm.title', 'Discard Changes'),
    message: t('sidebar.close.confirm.message', 'You have unsaved changes. Close without saving?'),
    onConfirm: close,
    onCancel: () => {},
  });
}

// The form frame's `beforeClose` for forms that ask before an edited block
// with unsaved changes is closed: it asks and keeps the form open meanwhile.
export function discardGuard({ edit, isDirty, close, t, openConfirm }) {
  return () => {
    if (!edit || !isDirty) return true;
    closeWithConfirm(close, true, t, openConfirm);
    return false;
  };
}
