// Side-text form values to a side-text block ("sidetext" or "sidetext-right").
import { withFormId } from '../shared/orderKeys.js';
import { FEATURE_TYPES } from './formValues.js';
import { coordinateNumber } from '../../editor/maps/coordinates.js';

function mapContent(values) {
  return {
    baseLayer: values.baseLayer,
    coords: { x: coordinateNumber(values.x), y: coordinateNumber(values.y) },
    id: values.webmapId ?? '',
    map: values.map,
    server: values.server,
    resolution: Number(values.zoom),
    featureinformation: values.feature_info,
    layerswitcher: values.layer_switch,
    popup: values.feature_info,
    scaleline: values.scale,
  };
}

function featureOf(values, featureTypes) {
  const sticky = values.sticky;
  if (values.feature_type === featureTypes.map) return { content: mapContent(values), sticky, type: featureTypes.map };
  if (values.feature_type === featureTypes.image) {
    return { content: values.feature, sticky, type: featureTypes.image, filepath: values.filepath, src: values.src };
  }
  return { content: values.feature, sticky, type: featureTypes.text };
}

export function sideTextBlock(values, blockTypes) {
  const featureTypes = { ...FEATURE_TYPES, map: blockTypes?.webmap ?? FEATURE_TYPES.map };
  const block = withFormId({ type: values.type, feature: featureOf(values, featureTypes) }, values);
  block.narrative = { content: values.narrative };
  return block;
}
