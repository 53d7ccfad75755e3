// The document model serving the editor from inside its worker: requests
// come as the worker's messages and answers go back by postMessage. The
// worker's entry (web/src/modelWorker.js) hands in the block types.
import { MessageTypes } from '../../shared/messages.js';
import { createMessageHandler } from './messageHandler.js';

/** @param {import('../blockTypes/blockTypeRegistry.js').BlockTypeRegistry} typeRegistry */
export function serveModel(typeRegistry) {
  const scriptName = (() => {
    const href = String(globalThis.location?.href ?? '');
    return href.slice(href.lastIndexOf('/') + 1) || 'bundle.model.js';
  })();

  const post = (message) => globalThis.postMessage(message);
  const handler = createMessageHandler({ post, typeRegistry, scriptName });

  globalThis.addEventListener('message', (event) => handler.receive(event.data));

  globalThis.addEventListener('error', (event) => {
    post({ type: MessageTypes.error, response: `Worker error: ${event.message} in ${event.filename}` });
  });

  globalThis.addEventListener('unhandledrejection', (event) => {
    post({ type: MessageTypes.error, response: `Unhandled promise rejection in worker: ${event.reason}` });
  });
}
