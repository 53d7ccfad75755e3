// How the editor and a document of the preview come to talk. The preview runs
// content nobody vouches for (the page's HTML, map servers' scripts) in the
// same window as the preview's own script, so the editor takes nothing from
// that window but one request: as the preview's own script starts, before
// any page content reaches its document, it posts "frame_ready" to the
// editor. The editor answers the first such request of each frame element it
// drew with the port of a new MessageChannel: from then on the editor hears
// that document only through it, and posts its envelopes to that document's
// window. A later request from the same element (page script can post one,
// hoping for a fresh port) is ignored, and so is every other message of the
// frame's window.
import { FrameAnnouncements, PREVIEW_PORT } from '../../shared/messages.js';

// Returns a window "message" handler. getFrame() gives the frame element the
// editor draws now; onPort(port, frameWindow) takes the editor's end of a new
// channel and the window of the document at its other end.
export function answerPreviewHandshakes({ origin, getFrame, onPort, logger = console }) {
  const answered = new WeakSet();
  return (event) => {
    const frame = getFrame();
    const frameWindow = frame?.contentWindow;
    if (!frameWindow || event.source !== frameWindow || event.origin !== origin) return;
    if (event.data?.command !== FrameAnnouncements.frameReady) return;
    if (answered.has(frame)) {
      logger.warn('[Preview] The preview asked again for its channel; ignored');
      return;
    }
    answered.add(frame);
    const channel = new MessageChannel();
    frameWindow.postMessage({ command: PREVIEW_PORT }, origin, [channel.port2]);
    onPort(channel.port1, frameWindow);
  };
}
