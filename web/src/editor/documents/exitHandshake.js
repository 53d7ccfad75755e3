import { askConfirm } from './askConfirm.js';

export const EXIT_REQUESTED_EVENT = 'app-exit-requested';

// The editor's answer to a close request of the window: leave at once
// without unsaved changes, otherwise only when the user agrees. "No" (or a
// dismissed dialog) cancels, and the next close request asks again.
export async function answerExitRequest({ unsavedChanges, backend, openConfirm, t }) {
  if (unsavedChanges) {
    const leave = await askConfirm(openConfirm, {
      title: t('app.exit.confirm', 'Exit Folvaren'),
      message: t('app.exit.prompt', 'You have unsaved changes. Proceed to exit without saving changes?'),
    });
    if (!leave) return backend.cancelExit();
  }
  return backend.confirmExit();
}
