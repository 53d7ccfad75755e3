// Text columns: two evenly divided columns of Markdown text, stored as
// {left: {content}, right: {content}}.
import { BaseAdaptor } from '../shared/adaptor.js';

export const role = 'textColumns';
export const defaultTypes = Object.freeze({ textColumns: 'two-column' });

// The form's starting values besides `type` (the form edits the two texts flat).
export const defaults = Object.freeze({ left: '', right: '' });

// A column without its text fails the render.
export class Adaptor extends BaseAdaptor {
  data(block, publish) {
    return {
      left: this.markdown.block(block.left.content),
      id: block.id,
      publish,
      right: this.markdown.block(block.right.content),
    };
  }
}
