// What of a worker answer the preview needs for its command: the changed
// block alone for a block replace (an answer that carries it as `html.block`
// beside the whole body gives that block), nothing but the head for a
// removal, the answer's markup as it is otherwise. Less markup means less to
// parse and fewer media to put in before the preview can show the change.
import { MessageTypes, PreviewCommands, previewCommandFor } from '../../shared/messages.js';

const isBlockSelector = (target) => typeof target === 'string' && target.startsWith('[data-block-id=');

export function previewPayloadOf(html, command, target) {
  if (!html || typeof html !== 'object') return html;
  const { block, relinked: _relinked, ...markup } = html;
  if (command === PreviewCommands.remove && isBlockSelector(target)) {
    return Object.hasOwn(markup, 'head') ? { head: markup.head } : {};
  }
  if (command === PreviewCommands.replace && isBlockSelector(target) && typeof block === 'string') {
    return { ...markup, body: block };
  }
  return markup;
}

// The preview commands for a worker answer of request type `type`, in order,
// each {command, payload, target}: the answer's own, then a replace of every
// block the answer says renders differently with it (`html.relinked`: the
// removal of a map takes the actions of other blocks' click-trigger links).
// The model's answer to the editor's interactions changes no block of its
// own: it gives only the blocks whose links it draws differently now.
export function previewUpdatesOf(response, type) {
  const command = previewCommandFor(type);
  const { html, target } = response;
  const own = type !== MessageTypes.interactionsUpdate;
  const updates = own ? [{ command, payload: previewPayloadOf(html, command, target), target }] : [];
  const relinked = html && typeof html === 'object' && Array.isArray(html.relinked) ? html.relinked : [];
  for (const block of relinked) {
    updates.push({
      command: PreviewCommands.replace,
      payload: { head: html.head, body: block.body },
      target: block.target,
    });
  }
  return updates;
}
