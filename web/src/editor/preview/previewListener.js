// Messages from the preview frame to the editor: how they reach it, and the
// table that hands each command to the editor's handler.
import { FrameAnnouncements, isSchedulerMessage } from '../../shared/messages.js';
import { answerPreviewHandshakes } from './previewHandshake.js';

// Hears a document of the preview through its port: "dom_ready" goes to the
// queue, "document_gone" to onDocumentGone, every other message to
// onMessage(data). Nothing is heard once the port is no longer the queue's
// (the page has moved on to another document).
export function listenToPreviewPort(port, { queue, onDomReady = null, onDocumentGone = null, onMessage = null }) {
  port.onmessage = (event) => {
    if (!queue.isCurrent(port)) return;
    const command = event.data?.command;
    if (command === FrameAnnouncements.domReady) {
      queue.onDomReady();
      onDomReady?.();
    } else if (command === FrameAnnouncements.documentGone) {
      onDocumentGone?.();
    } else {
      onMessage?.(event.data);
    }
  };
}

// Returns the window "message" handler that answers the preview's handshakes
// (previewHandshake.js) and connects the queue to each new document's port;
// onConnect() is told each time.
export function connectPreview({
  queue,
  getFrame,
  onConnect = null,
  onDomReady = null,
  onDocumentGone = null,
  onMessage = null,
  logger = console,
}) {
  return answerPreviewHandshakes({
    origin: queue.origin,
    getFrame,
    logger,
    onPort: (port, frameWindow) => {
      listenToPreviewPort(port, { queue, onDomReady, onDocumentGone, onMessage });
      queue.connect(port, frameWindow);
      onConnect?.();
    },
  });
}

// handlers: command -> function(message). Messages of the code editor's own
// machinery are ignored; anything without a handler (the frame's refusal
// texts included) is logged.
export function createPreviewListener(handlers, { logger = console } = {}) {
  return (message) => {
    if (isSchedulerMessage(message)) return;
    const command = message && typeof message === 'object' ? message.command : undefined;
    const handler = typeof command === 'string' && Object.hasOwn(handlers, command) ? handlers[command] : undefined;
    if (typeof handler === 'function') {
      handler(message);
      return;
    }
    logger.log(`[preview listener] Unhandled command: ${JSON.stringify(message)}`);
  };
}
