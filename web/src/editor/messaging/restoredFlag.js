// A page restored after a reload of the web view is sent to the document
// model again, and every answer to "open_definition" clears the unsaved flag.
// Its edits were never written, though, so the request carries the flag the
// page had; the worker echoes it in its answer and in the follow-up
// "editor_update", and the editor keeps the flag instead of clearing it.
const MEMBER = 'restoredUnsavedChanges';

export function withRestoredUnsavedFlag(request, unsavedChanges) {
  return { ...request, [MEMBER]: Boolean(unsavedChanges) };
}

// The unsaved flag an answer to "open_definition" leaves the page with.
export function unsavedAfterOpen(message) {
  return Boolean(message?.[MEMBER] ?? message?.response?.originalMessage?.[MEMBER]);
}
