// Side text: a narrative column beside a featured text, image or map. Two
// configured types share this home and its template: "sidetext" (narrative
// on the left) and "sidetext-right".
import { BaseAdaptor } from '../shared/adaptor.js';
import { isRecord } from '../shared/records.js';

export const role = 'sidetext';
export const defaultTypes = Object.freeze({ sidetext: 'sidetext', sidetextRight: 'sidetext-right' });

const IMAGE_FEATURE = 'image';
const TEXT_FEATURE = 'text';

function isSideText(block, blockTypes) {
  return block?.type === blockTypes.sidetext || block?.type === blockTypes.sidetextRight;
}

// A side-text block whose feature is a map.
function hasSideTextMap(block, blockTypes) {
  return isSideText(block, blockTypes) && block.feature?.type === blockTypes.webmap;
}

// Whether the block embeds a map, and the map record it embeds: the
// feature's content, whose `id` is the map element id.
export const embedsMap = (block, blockTypes) => block.feature?.type === blockTypes.webmap;
export const mapOf = (block) => block.feature.content;

// The featured map's element has an id of its own, kept in the feature's
// content beside the map's settings.
export const mapApart = Object.freeze({
  holds: hasSideTextMap,
  idOf: (block) => block?.feature?.content?.id,
  withId: (block, id) => ({
    ...block,
    feature: { ...block.feature, content: { ...(block.feature.content ?? {}), id } },
  }),
});

// The record holding the media file's `filepath` and `src`: an image feature.
export const mediaMember = 'feature';
export const mediaHolder = (block) =>
  isRecord(block.feature) && block.feature.type === IMAGE_FEATURE ? block.feature : null;

// A block that cannot be built (no narrative, no feature) renders as the
// failure's text.
export class Adaptor extends BaseAdaptor {
  data(block, publish) {
    const feature = block.feature;
    const isImage = feature.type === IMAGE_FEATURE;
    const isMap = feature.type === this.blockTypes.webmap;
    let src = '';
    if (isImage) src = publish || feature.filepath ? this.mediaSource(feature.src, publish) : '';
    return {
      feature: feature.type === TEXT_FEATURE ? this.markdown.block(feature.content) : feature.content,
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
