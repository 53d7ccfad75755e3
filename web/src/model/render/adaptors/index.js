// The adaptor classes, one per block type.
import { HeaderAdaptor } from './header.js';
import { ImageAdaptor } from './image.js';
import { SideTextAdaptor, SideTextRightAdaptor } from './sidetext.js';
import { SpacerAdaptor } from './spacer.js';
import { BannerAdaptor, CentredAdaptor, FooterAdaptor } from './text.js';
import { TextColumnsAdaptor } from './columns.js';
import { VideoAdaptor } from './video.js';
import { WebMapAdaptor } from './webmap.js';

export { BaseAdaptor, MEDIA_PLACEHOLDER } from './base.js';

export const ADAPTOR_CLASSES = [
  BannerAdaptor, CentredAdaptor, FooterAdaptor, HeaderAdaptor, SpacerAdaptor, TextColumnsAdaptor,
  ImageAdaptor, VideoAdaptor, SideTextAdaptor, SideTextRightAdaptor, WebMapAdaptor,
];

export {
  BannerAdaptor, CentredAdaptor, FooterAdaptor, HeaderAdaptor, ImageAdaptor, SideTextAdaptor,
  SideTextRightAdaptor, SpacerAdaptor, TextColumnsAdaptor, VideoAdaptor, WebMapAdaptor,
};

// Adaptor instances keyed by block type identifier.
export function createAdaptors(blockTypes, context) {
  const adaptors = new Map();
  for (const Adaptor of ADAPTOR_CLASSES) {
    Adaptor.init(blockTypes);
    if (Adaptor.blockType) adaptors.set(Adaptor.blockType, new Adaptor(context));
  }
  SideTextAdaptor.setWebmapBlockType(blockTypes.webmap);
  return adaptors;
}
