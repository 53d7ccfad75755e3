import { PreviewCommands } from '../../shared/messages.js';
import { DefinitionMirror } from '../../shared/definitionChange.js';
import { log } from '../../shared/log.js';

const isFunction = (value) => typeof value === 'function';

// Joins the document-model worker, the preview frame and the editor's own
// listeners, and tells the editor once all three are wired.
export class MessageBroker {
  constructor(mediaManager) {
    this.connectionListeners = new Set();
    this.isConnected = false;
    this.mediaManager = mediaManager;
    this.messageDocModel = null;
    this.mlCounter = 0;
    this.modelListeners = new Map();
    this.onPreviewMessage = null;
    this.sendDataToPreview = null;
    this.orderedBlockSender = null;
    this.previewDocumentStarter = null;
    this.definitions = new DefinitionMirror();
  }

  onConnect(callback) {
    if (!isFunction(callback)) {
      log.warn('[MessageBroker] Invalid listener provided to broker.onConnect()');
      return () => {};
    }
    if (this.isConnected) {
      callback();
      return () => {};
    }
    this.connectionListeners.add(callback);
    return () => this.connectionListeners.delete(callback);
  }

  registerModelListener(callback, id) {
    if (!isFunction(callback)) {
      log.error('[MessageBroker] Cannot register model listener, not callable');
      return '';
    }
    const listenerId = id ?? `ml_${++this.mlCounter}`;
    this.modelListeners.set(listenerId, callback);
    this.#checkConnection();
    return listenerId;
  }

  removeModelListener(id) {
    this.modelListeners.delete(id);
    this.#checkConnection();
  }

  // A message answering a request that named a listener goes to that listener
  // alone; every other message goes to all listeners in registration order.
  // The model describes each answer's definition by what changed since its
  // previous answer; every listener sees the whole definition as `def`.
  onModelMessage(received) {
    const message = this.#withDefinition(received);
    const responseId = message?.responseId;
    if (responseId !== undefined && this.modelListeners.has(responseId)) {
      this.modelListeners.get(responseId)(message);
      return;
    }
    for (const listener of [...this.modelListeners.values()]) listener(message);
  }

  sendToModel(message) {
    return this.messageDocModel(message);
  }

  // Puts the media of the definition's blocks into `html`, then posts it to
  // the preview with `target` as selector, not waiting for its document.
  async sendBlockToPreview(html, target, command = PreviewCommands.replace, definition = undefined) {
    if (this.orderedBlockSender) {
      return this.orderedBlockSender(html, target, command, definition, this.mediaManager);
    }
    const data = await this.mediaManager.inlineMedia(html, definition);
    return this.sendDataToPreview(data, command, false, target);
  }

  setModelSender(send) {
    this.messageDocModel = send;
    this.#checkConnection();
  }

  setPreviewListener(listener) {
    this.onPreviewMessage = listener;
    this.#checkConnection();
  }

  // A new page goes to the preview next: it gets a document of its own.
  newPreviewDocument() {
    this.previewDocumentStarter?.();
  }

  // `sendBlock` (html, selector, command, definition, mediaManager), when the
  // preview offers one, keeps block markup in line with later messages while
  // its media load; `newDocument()` starts the preview's document for a new
  // page, in line with them.
  setPreviewSender(send, sendBlock = null, newDocument = null) {
    this.sendDataToPreview = send;
    this.orderedBlockSender = isFunction(sendBlock) ? sendBlock : null;
    this.previewDocumentStarter = isFunction(newDocument) ? newDocument : null;
    this.#checkConnection();
  }

  #withDefinition(message) {
    try {
      return this.definitions.complete(message);
    } catch (error) {
      log.error('[MessageBroker] Cannot rebuild the page definition of an answer:', error);
      return message;
    }
  }

  #checkConnection() {
    if (this.isConnected) return;
    const wired =
      isFunction(this.messageDocModel) &&
      isFunction(this.onPreviewMessage) &&
      isFunction(this.sendDataToPreview) &&
      this.modelListeners.size > 0;
    if (!wired) return;
    this.isConnected = true;
    const waiting = [...this.connectionListeners];
    this.connectionListeners.clear();
    for (const callback of waiting) callback();
  }
}
