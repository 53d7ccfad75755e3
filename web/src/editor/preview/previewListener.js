// Messages from the preview frame to the editor: which ones to trust, and
// the table that hands each command to the editor's handler.
import { FrameAnnouncements, isSchedulerMessage } from '../../shared/messages.js';

// Only the preview frame's own window, posting from the preview origin.
export function isFromPreview(event, frameWindow, origin) {
  return Boolean(frameWindow) && event.source === frameWindow && event.origin === origin;
}

// Returns a window "message" handler: announcements go to the queue, every
// other message from the frame to onMessage(data).
export function createPreviewMessageRouter({ queue, getFrameWindow, onFrameReady, onMessage }) {
  return (event) => {
    if (!isFromPreview(event, getFrameWindow(), queue.origin)) return;
    const command = event.data?.command;
    if (command === FrameAnnouncements.frameReady) {
      queue.onFrameReady();
      onFrameReady?.();
    } else if (command === FrameAnnouncements.domReady) {
      queue.onDomReady();
    } else {
      onMessage?.(event.data);
    }
  };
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
