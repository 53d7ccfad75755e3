// Page header: the page title over an optional image, at the top of the page.
import { BaseAdaptor } from '../shared/adaptor.js';

export const role = 'header';
export const defaultTypes = Object.freeze({ header: 'header' });

// The form's starting values besides `type`.
export const defaults = Object.freeze({ caption: '', filepath: '', sticky: false, title: '' });

// At most one per page, always its first block; `taken` refuses a second.
export const pinned = Object.freeze({ at: 'start', taken: 'Add block failed: page already has a header' });

// The record holding the media file's `filepath` and `src`: the block itself.
export const mediaMember = '';
export const mediaHolder = (block) => block;

export class Adaptor extends BaseAdaptor {
  data(block, publish) {
    const src = publish || block.filepath ? this.mediaSource(block.src, publish) : '';
    return {
      id: block.id,
      publish,
      src,
      sticky: block.sticky,
      title: this.markdown.inline(block.title ?? ''),
    };
  }
}
