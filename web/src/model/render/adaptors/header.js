import { BaseAdaptor } from './base.js';

export class HeaderAdaptor extends BaseAdaptor {
  static role = 'header';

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
