// Drives the worker's message handler in-process. Every posted message is
// copied the way postMessage copies it and collected in order (`posted`),
// then given its whole definition back the way the editor's message broker
// does (`received`, what the editor's handlers see).
import { blockTypeRegistry } from '../../../blocks/registry.js';
import { createMessageHandler } from '../messageHandler.js';
import * as yamlText from '../../pagedef/yamlText.js';
import { ModelRequests } from '../../../shared/messages.js';
import { DefinitionMirror } from '../../../shared/definitionChange.js';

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
  const received = [];
  const mirror = new DefinitionMirror();
  const handler = createMessageHandler({
    typeRegistry: blockTypeRegistry,
    post: (message) => {
      const copy = structuredClone(message);
      posted.push(copy);
      received.push(mirror.complete(copy));
    },
    ...(sessionFactory ? { sessionFactory } : {}),
    // Answers come as the requests go, YAML text included.
    yamlReader: yamlText,
  });
  const harness = {
    posted,
    received,
    handler,
    // The messages the request brought, as the editor's handlers see them.
    send(message) {
      const from = received.length;
      handler.receive(structuredClone(message));
      return received.slice(from);
    },
    // The direct response of one request (the first posted message of its type).
    request(message) {
      const out = harness.send(message);
      return out.find((m) => m.type === message.type)?.response;
    },
    // Lets go of the messages collected so far (a long run must not keep them).
    clear() {
      posted.length = 0;
      received.length = 0;
    },
    init(record = init) {
      return harness.send(ModelRequests.initModel(record));
    },
  };
  return harness;
}
