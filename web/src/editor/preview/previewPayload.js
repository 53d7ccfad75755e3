// What of a worker answer the preview needs for its command: the changed
// block alone for a block replace (an answer that carries it as `html.block`
// beside the whole body gives that block), nothing but the head for a
// removal, the answer's markup as it is otherwise. Less markup means less to parse and fewer
// media to put in before the preview can show the change.
import { PreviewCommands } from '../../shared/messages.js';

const isBlockSelector = (target) => typeof target === 'string' && target.startsWith('[data-block-id=');

export function previewPayloadOf(html, command, target) {
  if (!html || typeof html !== 'object') return html;
  const { block, ...markup } = html;
  if (command === PreviewCommands.remove && isBlockSelector(target)) {
    return Object.hasOwn(markup, 'head') ? { head: markup.head } : {};
  }
  if (command === PreviewCommands.replace && isBlockSelector(target) && typeof block === 'string') {
    return { ...markup, body: block };
  }
  return markup;
}
