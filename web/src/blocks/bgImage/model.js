// Image: a full-width image, normal, fixed or parallax, with an optional
// overlay ("screen").
import { BaseAdaptor } from '../shared/adaptor.js';
import { overlayData } from '../shared/overlay.js';

export const role = 'bgImage';
export const defaultTypes = Object.freeze({ bgImage: 'bg-image' });

// The form's starting values besides `type`.
export const defaults = Object.freeze({
  caption: '',
  filepath: '',
  height: 500,
  imageType: 'normal',
  offset: 0,
  screen: false,
  position: 'tl',
  screen_type: 'text_screen',
  screen_text: '',
  scroll_to_show: false,
});

// The record holding the media file's `filepath` and `src`: the block itself.
export const mediaMember = '';
export const mediaHolder = (block) => block;

export class Adaptor extends BaseAdaptor {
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
