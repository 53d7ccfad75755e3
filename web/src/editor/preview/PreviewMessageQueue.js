// Holds the editor's messages to the preview frame until the frame can take
// them, and posts them to the window of the frame's current document once
// that document has its private port (see previewHandshake.js): the
// document's window, not the port, for envelopes reach it far sooner that
// way in this engine. Envelopes that need the frame's
// document wait for its "dom_ready"; all others wait for the port. Waiting
// envelopes are retried when one of those moments comes or behind the next
// message sent, never on a timer.
//
// Each page gets a document of its own: newDocument() is called as a new page
// reaches the preview. What still waits then was meant for the page before
// and is dropped. A document that has been sent no page content yet (the
// first one, say: content is what comes with a selector, block markup and
// the head with its scripts) takes the new page; any other is shut off (its
// port closed, so nothing more reaches it and nothing more of it is heard)
// and the frame element is replaced. Listeners given to onReload hear of a
// document that went away by itself (the frame moved to another document) or
// that the editor let go (to run the page's held scripts), so that the editor
// can send the page again to the new one.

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
    this.port = null;
    this.frameWindow = null;
    this.logger = logger;
    this.setTimer = setTimer;
    this.timedPosts = 0;
    // Counts the pages: an envelope on its timer belongs to the page it was
    // queued for.
    this.page = 0;
    this.showsContent = false;
    this.reloadListeners = new Set();
  }

  // Envelopes are kept as entries that remember whether they wait for the
  // frame's document; only the envelope itself is posted.
  sendMessage(data, command, waitForDocument = false, selector = undefined) {
    this.messageQueue.push({ envelope: makeEnvelope(data, command, selector), waitForDocument, page: this.page });
    this.flushMessageQueue();
  }

  // The frame's current document, in `frameWindow`, has its port: it takes
  // envelopes from now on.
  connect(port, frameWindow) {
    this.port = port;
    this.frameWindow = frameWindow;
    this.frameLoaded = true;
    this.domReady = false;
    this.showsContent = false;
    this.flushMessageQueue();
  }

  // True while `port` is the current document's.
  isCurrent(port) {
    return port !== null && this.port === port;
  }

  // The frame's document has been parsed and has a body.
  onDomReady() {
    this.domReady = true;
    this.flushDomReadyQueue();
  }

  // A new page is coming: drops what waits for the page before. Answers true
  // when the frame needs a new document (the current one has been sent page
  // content, or `gone`: it went away by itself); that one is then shut off.
  newDocument({ gone = false } = {}) {
    this.page += 1;
    this.messageQueue = [];
    this.domReadyQueue = [];
    const replace = gone || this.showsContent;
    if (replace) {
      this.port?.close();
      this.port = null;
      this.frameWindow = null;
      this.frameLoaded = false;
      this.domReady = false;
      this.showsContent = false;
    }
    if (gone) for (const listener of this.reloadListeners) listener();
    return replace;
  }

  onReload(listener) {
    this.reloadListeners.add(listener);
    return () => this.reloadListeners.delete(listener);
  }

  post(envelope) {
    if (!this.port || !this.frameWindow) throw new Error('preview frame has no port');
    this.frameWindow.postMessage(envelope, this.origin);
    if (envelope.selector) this.showsContent = true;
  }

  flushMessageQueue() {
    if (!this.frameLoaded || !this.port) return;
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
    if (!this.domReady || !this.frameLoaded || !this.port) return;
    const pending = this.domReadyQueue;
    this.domReadyQueue = [];
    for (const entry of pending) this.postOnTimer(entry);
  }

  // Each envelope of the document queue goes out on its own 1 ms timer.
  postOnTimer(entry) {
    this.timedPosts += 1;
    this.setTimer(() => {
      this.timedPosts -= 1;
      // Meant for a page that has gone since.
      if (entry.page !== this.page) return;
      // The document may have gone since: then wait for the next one.
      if (!this.domReady || !this.port || !this.tryPost(entry)) this.domReadyQueue.push(entry);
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
