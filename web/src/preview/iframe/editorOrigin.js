// The origin of the editor window that holds this frame. The preview lives
// on an origin of its own, so the editor's is taken from the browser's record
// of the frame's ancestors, else from the referrer; a page opened outside a
// frame talks to no one.
function findEditorOrigin() {
  if (window.parent === window) return null;
  const ancestors = window.location.ancestorOrigins;
  if (ancestors && ancestors.length > 0) return ancestors[0];
  if (document.referrer) {
    try {
      return new URL(document.referrer).origin;
    } catch {
      // fall through to the frame's own origin
    }
  }
  return window.location.origin;
}

export const EDITOR_ORIGIN = findEditorOrigin();

// Only the parent window, posting from the editor's origin, is heard.
export function isFromEditor(event) {
  return EDITOR_ORIGIN !== null && event.source === window.parent && event.origin === EDITOR_ORIGIN;
}

// A flat object {command, ...data}, or a plain text for a refusal.
export function postToEditor(message, target = window.parent) {
  if (EDITOR_ORIGIN === null || !target) return;
  target.postMessage(message, EDITOR_ORIGIN);
}
