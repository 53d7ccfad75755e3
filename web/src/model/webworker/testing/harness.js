// Drives the worker's message handler in-process. Every posted message is
// copied the way postMessage copies it, and collected in order.
import { createMessageHandler } from '../messageHandler.js';
import { ModelRequests } from '../../../shared/messages.js';

export const INIT = {
  blockType: {},
  docVersion: '1.0',
  isDev: false,
  mimeTypes: {
    jpg: 'image/jpeg',
    png: 'image/png',
    webp: 'image/webp',
    mp4: 'video/mp4',
    ogg: 'video/ogg',
    ogv: 'video/ogg',
    webm: 'video/webm',
  },
};

export function modelHarness({ sessionFactory, init = INIT } = {}) {
  const posted = [];
  const handler = createMessageHandler({
    post: (message) => posted.push(structuredClone(message)),
    ...(sessionFactory ? { sessionFactory } : {}),
  });
  const harness = {
    posted,
    handler,
    send(message) {
      const from = posted.length;
      handler.receive(structuredClone(message));
      return posted.slice(from);
    },
    // The direct response of one request (the first posted message of its type).
    request(message) {
      const out = harness.send(message);
      return out.find((m) => m.type === message.type)?.response;
    },
    init(record = init) {
      return harness.send(ModelRequests.initModel(record));
    },
  };
  return harness;
}
