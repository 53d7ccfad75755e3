import { BaseAdaptor } from './base.js';
import { overlayData } from './overlay.js';

export class VideoAdaptor extends BaseAdaptor {
  static role = 'bgVideo';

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
