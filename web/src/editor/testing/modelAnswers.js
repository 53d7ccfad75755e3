import { parse } from 'yaml';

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
