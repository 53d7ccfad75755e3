// The preview's private channel to the editor. As this script starts, before
// any page content reaches the document, it asks the editor for a channel
// ("frame_ready" to the parent window) and takes the port of the editor's
// first answer: everything for the editor goes out through that port, which
// no script of the page can reach. The page's own script shares this window
// and can patch any prototype once it runs, so what the channel needs is
// taken now: the port's own post function, bound, stays with this module.
// The editor's envelopes come in as messages to this window (the quicker
// way in this engine); only real messages (not events made by script) of
// the parent window at the editor's origin count, and only once the
// channel is there.
import { EDITOR_ORIGIN, isFromEditor } from './editorOrigin.js';
import { FrameAnnouncements, PREVIEW_PORT } from '../../shared/messages.js';
import { log } from '../../shared/log.js';

const editorWindow = window.parent;
const listen = window.addEventListener.bind(window);

let post = null;
const waiting = [];

// A flat object {command, ...fields}, or a plain text for a refusal. Held
// until the channel is there.
export function sendToEditor(message) {
  if (post) post(message);
  else if (EDITOR_ORIGIN !== null) waiting.push(message);
}

function takeChannel(event) {
  if (event.data?.command !== PREVIEW_PORT || event.ports.length !== 1) return;
  const [port] = event.ports;
  post = port.postMessage.bind(port);
  for (const message of waiting.splice(0)) post(message);
}

// onEnvelope(envelope) hears each envelope of the editor. The listener goes
// first among the window's own (capturing, and added before any page
// script), so no listener of the page can keep an envelope from it.
export function connectToEditor(onEnvelope) {
  const hear = (event) => {
    if (!isFromEditor(event)) {
      log.warn('[Preview] origin mismatch, ignoring message:', event.data);
      return;
    }
    if (!event.isTrusted) return;
    if (post) onEnvelope(event.data);
    else takeChannel(event);
  };
  listen('message', hear, true);
  // Said as this document goes, so that the editor gives the frame a new
  // document of its own and sends it the page again.
  listen('pagehide', (event) => {
    if (event.isTrusted) sendToEditor({ command: FrameAnnouncements.documentGone });
  });
  if (EDITOR_ORIGIN === null) log.warn('[Preview] not inside the editor, nobody to talk to');
  else editorWindow.postMessage({ command: FrameAnnouncements.frameReady }, EDITOR_ORIGIN);
}
