// Adaptor of the blocks made of one Markdown text: banner, centred text, footer.
import { BaseAdaptor } from './adaptor.js';

export class TextAdaptor extends BaseAdaptor {
  data(block, publish) {
    return { content: this.markdown.block(block.content ?? ''), id: block.id, publish };
  }
}
