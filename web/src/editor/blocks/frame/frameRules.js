// The rules of the form frame that do not depend on drawing: when the form
// counts as dirty, when it may report its dirtiness to the shared form state,
// and how its submit button looks.

export function effectivelyDirty({ ignoreDirty, fieldsDirty, interactionsSaved }) {
  return Boolean(ignoreDirty || fieldsDirty || interactionsSaved);
}

// The shared `isDirty` follows only the form of the current block.
export function belongsToCurrentBlock({ formValues, defaultValues, currentBlockId }) {
  const id = formValues?.id || defaultValues?.id || null;
  return id ? id === currentBlockId : currentBlockId === null;
}

export function sharedDirty({ fieldsDirty, interactionsHaveChanges, interactionsSaved }) {
  return Boolean(fieldsDirty || interactionsHaveChanges || interactionsSaved);
}

export function submitButtonState({
  t,
  edit,
  dirty,
  isValid,
  hasFieldErrors,
  hasError,
  formValues,
  autoSubmit,
  autoSubmitted,
  isSubmitting,
  libSubmitting,
  shouldDisable,
  submitLabel,
  succeeded,
}) {
  const inProgress = Boolean(autoSubmit ? isSubmitting : libSubmitting || isSubmitting);
  const allowed = edit ? dirty : Boolean(formValues?.id) || (dirty && isValid) || Boolean(autoSubmitted);
  const isError = Boolean(hasFieldErrors || hasError);
  let icon = null;
  if (succeeded) icon = 'check';
  else if (isError) icon = 'error';
  return {
    inProgress,
    disabled: Boolean(shouldDisable) || inProgress || !allowed,
    label: submitLabel || (edit ? t('block.common.save', 'Save Block') : t('block.common.add', 'Add Block')),
    color: isError ? 'error' : 'primary',
    icon,
  };
}
