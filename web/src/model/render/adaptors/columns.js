import { BaseAdaptor } from './base.js';

// Two text columns; a column without its text fails the render.
export class TextColumnsAdaptor extends BaseAdaptor {
  static role = 'textColumns';

  data(block, publish) {
    return {
      left: this.markdown.block(block.left.content),
      id: block.id,
      publish,
      right: this.markdown.block(block.right.content),
    };
  }
}
