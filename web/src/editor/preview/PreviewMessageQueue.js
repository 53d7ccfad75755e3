// Holds the editor's messages to the preview frame until the frame can take
// them. Envelopes that need the frame's document wait for its "dom_ready";
// all others wait for "frame_ready" and for the frame element's load event,
// which tells us the element. Waiting envelopes are retried when one of
// those moments comes or behind the next message sent, never on a timer.
//
// A frame that reloads announces "frame_ready" again: from then on the new
// document is not ready, so envelopes that need it wait again, and nothing
// that is still waiting is dropped. Listeners given to onReload hear of each
// "dom_ready" that follows a reload, so the editor can send the whole page
// again (what was delivered to the old document is gone with it).

export function makeEnvelope(data, command, selector) {
  return { command, data, selector };
}

export class PreviewMessageQueue {
  constructor(origin, { logger = console, setTimer = (fn, ms) => setTimeout(fn, ms) } = {}) {
    this.origin = origin;
    this.frameLoaded = false;
    this.domReady = false;
    this.messageQueue = [];
    this.domReadyQueue = [];
    this.iframe = null;
    this.logger = logger;
    this.setTimer = setTimer;
    this.documentCount = 0;
    this.timedPosts = 0;
    this.reloadListeners = new Set();
  }

  // Envelopes are kept as entries that remember whether they wait for the
  // frame's document; only the envelope itself is posted.
  sendMessage(data, command, waitForDocument = false, selector = undefined) {
    this.messageQueue.push({ envelope: makeEnvelope(data, command, selector), waitForDocument });
    this.flushMessageQueue();
  }

  // The frame's messaging script has run: a new document is loading.
  onFrameReady() {
    this.frameLoaded = true;
    this.domReady = false;
    this.documentCount += 1;
    this.flushMessageQueue();
  }

  // The frame's document has been parsed and has a body.
  onDomReady() {
    this.domReady = true;
    this.flushDomReadyQueue();
    if (this.documentCount > 1) {
      for (const listener of this.reloadListeners) listener();
    }
  }

  // The frame element has loaded its document. Its announcements may come
  // before or after this event; neither order loses a waiting envelope.
  onFrameLoad(iframe) {
    this.iframe = iframe;
    this.flushDomReadyQueue();
    this.flushMessageQueue();
  }

  onReload(listener) {
    this.reloadListeners.add(listener);
    return () => this.reloadListeners.delete(listener);
  }

  frameWindow() {
    return this.iframe?.contentWindow ?? null;
  }

  post(envelope) {
    const target = this.frameWindow();
    if (!target) throw new Error('preview frame has no window');
    target.postMessage(envelope, this.origin);
  }

  flushMessageQueue() {
    if (!this.frameLoaded || !this.iframe) return;
    while (this.messageQueue.length > 0) {
      const entry = this.messageQueue.shift();
      if (entry.waitForDocument && !this.domReady) {
        this.domReadyQueue.push(entry);
      } else if (entry.waitForDocument && this.timedPosts > 0) {
        // Older envelopes of the document queue are still on their timers:
        // keep behind them, or a stale one would land after this one.
        this.postOnTimer(entry);
      } else if (!this.tryPost(entry)) {
        this.messageQueue.unshift(entry);
        return;
      }
    }
  }

  flushDomReadyQueue() {
    // Without the element the queue is kept: its load event flushes it.
    if (!this.domReady || !this.frameLoaded || !this.iframe) return;
    const pending = this.domReadyQueue;
    this.domReadyQueue = [];
    for (const entry of pending) this.postOnTimer(entry);
  }

  // Each envelope of the document queue goes out on its own 1 ms timer.
  postOnTimer(entry) {
    this.timedPosts += 1;
    this.setTimer(() => {
      this.timedPosts -= 1;
      // The document may have gone since: then wait for the next one.
      if (!this.domReady || !this.iframe || !this.tryPost(entry)) this.domReadyQueue.push(entry);
    }, 1);
  }

  // True when the envelope is gone: posted, or dropped as unsendable.
  tryPost(entry) {
    try {
      this.post(entry.envelope);
      return true;
    } catch (error) {
      if (isUnsendable(error)) {
        this.logger.error('[PreviewMessageQueue] Message cannot be sent, dropping it:', error, entry.envelope);
        return true;
      }
      this.logger.warn('[PreviewMessageQueue] Failed to send message, queuing for retry:', error);
      return false;
    }
  }
}

// An envelope the structured clone cannot copy never gets through; keeping it
// at the head of the queue would hold back everything behind it.
function isUnsendable(error) {
  return error?.name === 'DataCloneError';
}
