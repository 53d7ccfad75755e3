// The document-model worker (built as "bundle.model.js", a module worker).
import { MessageTypes } from '../../shared/messages.js';
import { createMessageHandler } from './messageHandler.js';

const scriptName = (() => {
  const href = String(globalThis.location?.href ?? '');
  return href.slice(href.lastIndexOf('/') + 1) || 'bundle.model.js';
})();

const post = (message) => globalThis.postMessage(message);
const handler = createMessageHandler({ post, scriptName });

globalThis.addEventListener('message', (event) => handler.receive(event.data));

globalThis.addEventListener('error', (event) => {
  post({ type: MessageTypes.error, response: `Worker error: ${event.message} in ${event.filename}` });
});

globalThis.addEventListener('unhandledrejection', (event) => {
  post({ type: MessageTypes.error, response: `Unhandled promise rejection in worker: ${event.reason}` });
});
