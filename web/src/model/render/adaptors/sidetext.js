import { BaseAdaptor } from './base.js';

// Narrative beside a featured text, image or map. A block that cannot be
// built (no narrative, no feature) renders as the failure's text.
export class SideTextAdaptor extends BaseAdaptor {
  static role = 'sidetext';
  static webmapBlockType = 'webmap91';

  static setWebmapBlockType(type) {
    SideTextAdaptor.webmapBlockType = type;
  }

  data(block, publish) {
    const feature = block.feature;
    const isImage = feature.type === 'image';
    const isMap = feature.type === SideTextAdaptor.webmapBlockType;
    let src = '';
    if (isImage) src = publish || feature.filepath ? this.mediaSource(feature.src, publish) : '';
    return {
      feature: feature.type === 'text' ? this.markdown.block(feature.content) : feature.content,
      featureImage: isImage,
      id: block.id,
      narrative: this.markdown.block(block.narrative.content),
      publish,
      src,
      sticky: feature.sticky ? ' stuck' : '',
      type: this.blockType,
      webmapId: isMap ? (feature.content?.id ?? '') : '',
    };
  }

  convert(block, publish, mediaManager) {
    try {
      return super.convert(block, publish, mediaManager);
    } catch (error) {
      return this.handlebars.escapeExpression(String(error));
    }
  }
}

export class SideTextRightAdaptor extends SideTextAdaptor {
  static role = 'sidetextRight';
}
