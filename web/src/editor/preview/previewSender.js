// The editor's two ways of sending to the preview frame. Both go through one
// ordered line: block markup waits for its media to be put in, and anything
// sent meanwhile waits behind it, so the frame gets messages in the order the
// editor sent them (blocks before the interactions that refer to them). The
// start of a new page's document keeps its place in that line too: whatever
// was sent before it still goes to the page before.

import { TimingMarks, markMoment } from '../timing/timingMarks.js';

export const DEFAULT_PREVIEW_COMMAND = 'msg';

// onNewFrame() is told when the frame needs a new element (and so a new
// document) for the page that comes next.
export function createPreviewSender(queue, { logger = console, onNewFrame = () => {} } = {}) {
  let tail = Promise.resolve();
  let pending = 0;

  function deliver(data, command, waitForDocument, selector) {
    if (!queue.frameLoaded) logger.warn('[sendDataToPreview] Message will be queued, preview not ready');
    queue.sendMessage(data, command, waitForDocument, selector);
  }

  function inOrder(task) {
    pending += 1;
    tail = tail
      .then(task)
      .catch((error) => logger.error('[sendDataToPreview] Failed to send to the preview:', error))
      .finally(() => {
        pending -= 1;
      });
    return tail;
  }

  function sendDataToPreview(data, command = DEFAULT_PREVIEW_COMMAND, waitForDocument = false, selector = undefined) {
    if (pending === 0) deliver(data, command, waitForDocument, selector);
    else inOrder(() => deliver(data, command, waitForDocument, selector));
  }

  // html: {head, body} rendered in editing mode; each "{SRC}" of a block is
  // replaced by that block's medium before the frame sees it. With nothing
  // waiting and every medium read already, it goes out at once; otherwise
  // media of several sends load in parallel and delivery keeps the order of
  // the calls.
  function sendBlockToPreview(html, selector, command, definition, mediaManager) {
    const deliverBlock = (data) => {
      markMoment(TimingMarks.blockPost);
      deliver(data, command, false, selector);
    };
    const ready = pending === 0 ? inlineCachedMedia(mediaManager, html, definition, logger) : null;
    if (ready) {
      deliverBlock(ready);
      return Promise.resolve();
    }
    const inlined = inlineMedia(mediaManager, html, definition, logger);
    return inOrder(async () => deliverBlock(await inlined));
  }

  // A new page comes next (an opened, new or restored page), or the frame's
  // document went away by itself (`gone`).
  function newPreviewDocument({ gone = false } = {}) {
    const start = () => {
      if (queue.newDocument({ gone })) onNewFrame();
    };
    if (pending === 0) start();
    else inOrder(start);
  }

  return { sendDataToPreview, sendBlockToPreview, newPreviewDocument };
}

async function inlineMedia(mediaManager, html, definition, logger) {
  if (!mediaManager) return html;
  try {
    return await mediaManager.inlineMedia(html, definition);
  } catch (error) {
    // Better a block without its picture than no block at all.
    logger.error('[sendBlockToPreview] Failed to put media into the preview markup:', error);
    return html;
  }
}

function inlineCachedMedia(mediaManager, html, definition, logger) {
  if (!mediaManager) return html;
  if (typeof mediaManager.inlineCachedMedia !== 'function') return null;
  try {
    return mediaManager.inlineCachedMedia(html, definition);
  } catch (error) {
    logger.error('[sendBlockToPreview] Failed to put media into the preview markup:', error);
    return html;
  }
}
