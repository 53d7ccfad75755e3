// A private marked instance with default options (GitHub-flavoured Markdown,
// single line breaks kept as they are) and the trigger additions.
import { Marked } from 'marked';
import { underlinedHeadingTokenizer } from './underlinedHeadings.js';

export function createMarkdown(triggerManager) {
  const marked = new Marked();
  marked.use({ tokenizer: underlinedHeadingTokenizer });
  triggerManager.installExtensions(marked);
  return {
    // Throws on an absent text, as the block adaptors rely on.
    block: (text) => marked.parse(text),
    inline: (text) => marked.parseInline(text),
  };
}
