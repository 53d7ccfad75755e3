// The preview's private channel to the editor. As this script starts, before
// any page content reaches the document, it asks the editor for a channel
// ("frame_ready" to the parent window) and takes the port of the editor's
// first answer: everything for the editor goes out through that port, which
// no script of the page can reach. The page's own script shares this window
// and can patch any prototype once it runs, so what the channel needs is
// taken now: the port's own post function stays with this module.
// The editor's envelopes come in as messages to this window (the quicker
// way in this engine); only real messages (not events made by script) of
// the parent window at the editor's origin count, and only once the
// channel is there. A page's script can post real messages to this window
// too, and redefine what a message says of its sender, its origin and its
// data; so all three are read through the getters taken as the preview
// started (capturedApi.js), and an envelope is rebuilt from what the
// editor's message holds itself.
import { EDITOR_ORIGIN, isFromEditor } from './editorOrigin.js';
import { dataOf, listen, originOf, ownValue, portPost, portsOf, sourceOf } from './capturedApi.js';
import { FrameAnnouncements, PREVIEW_PORT } from '../../shared/messages.js';
import { log } from '../../shared/log.js';

const editorWindow = window.parent;
const postToEditorWindow = editorWindow.postMessage.bind(editorWindow);

let post = null;
const waiting = [];

// A flat object {command, ...fields}, or a plain text for a refusal. Held
// until the channel is there.
export function sendToEditor(message) {
  if (post) post(message);
  else if (EDITOR_ORIGIN !== null) waiting.push(message);
}

function takeChannel(data, ports) {
  if (ownValue(data, 'command') !== PREVIEW_PORT || ports.length !== 1) return;
  const [port] = ports;
  post = (message) => portPost(port, message);
  for (const message of waiting.splice(0)) post(message);
}

// The envelope {command, data, selector} the editor's message holds; what is
// no object is passed on as it is, to be ignored.
const envelopeOf = (data) =>
  data !== null && typeof data === 'object'
    ? { command: ownValue(data, 'command'), data: ownValue(data, 'data'), selector: ownValue(data, 'selector') }
    : data;

// onEnvelope(envelope) hears each envelope of the editor. The listener goes
// first among the window's own (capturing, and added before any page
// script), so no listener of the page can keep an envelope from it.
export function connectToEditor(onEnvelope) {
  const hear = (event) => {
    const data = dataOf(event);
    if (!isFromEditor(sourceOf(event), originOf(event))) {
      log.warn('[Preview] origin mismatch, ignoring message:', data);
      return;
    }
    if (!event.isTrusted) return;
    if (post) onEnvelope(envelopeOf(data));
    else takeChannel(data, portsOf(event));
  };
  listen(window, 'message', hear, true);
  // Said as this document goes, so that the editor gives the frame a new
  // document of its own and sends it the page again.
  listen(window, 'pagehide', (event) => {
    if (event.isTrusted) sendToEditor({ command: FrameAnnouncements.documentGone });
  });
  if (EDITOR_ORIGIN === null) log.warn('[Preview] not inside the editor, nobody to talk to');
  else postToEditorWindow({ command: FrameAnnouncements.frameReady }, EDITOR_ORIGIN);
}
