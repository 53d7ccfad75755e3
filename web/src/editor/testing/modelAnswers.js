import { parse } from 'yaml';
import { assembleTemplate, BLOCK_TEMPLATE_NAMES } from '../../../../templates/assemble.mjs';
import { blockTypeRegistry } from '../../blocks/registry.js';
import { createMessageHandler } from '../../model/webworker/messageHandler.js';
import * as yamlText from '../../model/pagedef/yamlText.js';
import { MessageTypes, ModelRequests } from '../../shared/messages.js';
import { DefinitionMirror } from '../../shared/definitionChange.js';

// Answers the way the document model does: the direct response echoing the
// request's further members, then the follow-up "editor_update".
export function answerLikeTheModel(respond) {
  return (message) => {
    const response = respond(message);
    if (!response) return null;
    const { type, request: _request, ...extras } = message;
    return [
      { ...extras, type, response },
      { type: 'editor_update', response: { ...response, originalMessage: message } },
    ];
  };
}

// A model that answers "open_definition" with the page it was given.
export const opensPages = answerLikeTheModel((message) => {
  if (message.type !== 'open_definition') return null;
  const parsed = typeof message.request === 'string' ? parse(message.request) : message.request;
  const def = parsed.page ?? parsed;
  return { changed: true, def, error: '', html: { head: {}, body: '<main></main>' }, target: 'body', blockId: null };
});

// The document model itself, in the test's own thread: each request the
// editor posts is handled by the model's message handler, and its answers
// come back as the worker would post them. The editor's first request
// starts it; its templates are the assembled ones. `answer.received` lists
// the answers with their whole definitions, as the editor reads them.
export function realModelAnswers() {
  const posted = [];
  const mirror = new DefinitionMirror();
  const handler = createMessageHandler({
    typeRegistry: blockTypeRegistry,
    post: (message) => {
      posted.push(structuredClone(message));
      answer.received.push(mirror.complete(structuredClone(message)));
    },
    yamlReader: yamlText,
  });
  const templates = ModelRequests.sendTemplates(
    Object.fromEntries(['head', 'page', ...BLOCK_TEMPLATE_NAMES].map((name) => [name, assembleTemplate(name)])),
  );
  function answer(message) {
    handler.receive(message);
    if (message?.type === MessageTypes.initHandlers) handler.receive(templates);
    return posted.splice(0).filter((reply) => reply.type !== MessageTypes.modelReady);
  }
  answer.received = [];
  return answer;
}
