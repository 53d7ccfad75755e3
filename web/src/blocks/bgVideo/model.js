// Video: a full-width video with an optional overlay ("screen"); the file
// and its playing options sit in the block's `video` record.
import { BaseAdaptor } from '../shared/adaptor.js';
import { overlayData } from '../shared/overlay.js';
import { isRecord } from '../shared/records.js';

export const role = 'bgVideo';
export const defaultTypes = Object.freeze({ bgVideo: 'bg-video' });

// The form's starting values besides `type`.
export const defaults = Object.freeze({
  caption: '',
  ext: '',
  filepath: '',
  height: 400,
  autostart: true,
  controls: false,
  loop: true,
  muted: true,
  screen: false,
  position: 'tl',
  screen_text: '',
  scroll_to_show: false,
});

// The record holding the media file's `filepath` and `src`: `video`.
export const mediaMember = 'video';
export const mediaHolder = (block) => (isRecord(block.video) ? block.video : null);

export class Adaptor extends BaseAdaptor {
  data(block, publish, mediaManager) {
    const video = block.video ?? {};
    const format = mediaManager?.getMimeTypeFromExt
      ? mediaManager.getMimeTypeFromExt(video.ext)
      : this.mimeTypeOf(video.ext);
    return {
      autostart: video.autostart ?? true,
      controls: video.controls,
      format,
      id: block.id,
      loop: video.loop ?? true,
      muted: video.muted ?? true,
      publish,
      video: this.mediaSource(video.src, publish),
      ...(Object.hasOwn(block, 'screen') ? overlayData(block.screen, this.markdown) : {}),
    };
  }
}
