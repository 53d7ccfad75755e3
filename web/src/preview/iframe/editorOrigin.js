// The origin of the editor window that holds this frame. The preview lives on
// an origin of its own and runs content nobody vouches for (the author's HTML,
// map servers' scripts), so it trusts nothing the browser lets a page choose
// (the frame's ancestors, the referrer): the configuration names, for each
// environment, the preview's origin and its editor's. A copy of this page
// anywhere else (another origin, or outside a frame) talks to no one.
import appConfig from '../../../../config/app-config.json' with { type: 'json' };

const { view } = appConfig;

// The editor's origin for a preview page at `ownOrigin`, or null when that is
// no configured preview origin.
export function editorOriginFor(ownOrigin, preview = view.preview) {
  for (const [environment, origin] of Object.entries(preview.origin ?? {})) {
    if (origin === ownOrigin) return preview.editorOrigin?.[environment] ?? null;
  }
  return null;
}

// Taken as this script starts, before the page's own script could shadow it.
const parentWindow = window.parent;

export const EDITOR_ORIGIN = parentWindow === window ? null : editorOriginFor(window.location.origin);

// Only the parent window, posting from the editor's origin, is heard: the
// sender and the origin of a message as the browser gives them (read through
// the getters taken as the preview started: capturedApi.js), never as the
// page's script may have redefined them.
export function isFromEditor(source, origin) {
  return EDITOR_ORIGIN !== null && source === parentWindow && origin === EDITOR_ORIGIN;
}
