import { BaseAdaptor } from './base.js';
import { overlayData } from './overlay.js';

export class ImageAdaptor extends BaseAdaptor {
  static role = 'bgImage';

  data(block, publish) {
    return {
      ...overlayData(block.screen, this.markdown),
      fixed: block.fixed,
      height: block.height ?? '',
      id: block.id,
      offset: block.offset || 0,
      parallax: block.parallax,
      publish,
      src: this.mediaSource(block.src, publish),
    };
  }
}
