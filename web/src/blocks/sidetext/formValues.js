// The side-text form's starting values, for a new block or from a stored one.
import { baseName } from '../../editor/paths/paths.js';
import { controlSwitches, storedZoom, DEFAULT_ZOOM } from '../webmap/formValues.js';
import { nameText } from '../../editor/maps/shownNames.js';

export const FEATURE_TYPES = Object.freeze({ text: 'text', image: 'image', map: 'webmap91' });

/**
 * @typedef {object} SideTextFormValues
 * @property {string} type
 * @property {string} narrative
 * @property {string} feature_type
 * @property {string} feature
 * @property {boolean} sticky
 * @property {string} server
 * @property {string} map
 * @property {string} filepath
 * @property {string} src
 * @property {string} caption
 * @property {string} baseLayer
 * @property {number | string} x
 * @property {number | string} y
 * @property {number} zoom
 * @property {string} webmapId
 * @property {boolean} feature_info
 * @property {boolean} layer_switch
 * @property {boolean} scale
 */

/** @type {Readonly<SideTextFormValues>} */
export const SIDETEXT_DEFAULTS = Object.freeze({
  type: 'sidetext',
  narrative: '',
  feature_type: FEATURE_TYPES.text,
  feature: '',
  sticky: true,
  server: '',
  map: '',
  filepath: '',
  src: '',
  caption: '',
  baseLayer: '',
  x: '',
  y: '',
  zoom: DEFAULT_ZOOM,
  webmapId: '',
  feature_info: false,
  layer_switch: false,
  scale: false,
});

// The stored map content spread into the form: every member but `coords`
// and `id`, the location, the control switches, and the stored resolution
// as the initial zoom.
function mapFeatureValues(content, mapId) {
  const { coords, id: _id, ...members } = content && typeof content === 'object' ? content : {};
  return {
    ...members,
    x: coords?.x ?? '',
    y: coords?.y ?? '',
    ...controlSwitches(content),
    feature: '',
    server: members.server ?? '',
    map: nameText(members.map) ?? '',
    baseLayer: members.baseLayer ?? '',
    webmapId: mapId,
    zoom: storedZoom(content),
  };
}

// block: the form's formValues; mapId: the stored map element id ('' when none).
export function sideTextFormValues(block, { edit = false, mapId = '', featureTypes = FEATURE_TYPES } = {}) {
  if (!edit && !block?.id) return { ...SIDETEXT_DEFAULTS };
  const feature = block.feature ?? {};
  const featureType = feature.type || featureTypes.text;
  let values = {
    ...SIDETEXT_DEFAULTS,
    feature_type: featureType,
    id: block.id,
    narrative: block.narrative?.content ?? '',
    type: block.type,
  };
  if (featureType === featureTypes.map) values = { ...values, ...mapFeatureValues(feature.content, mapId) };
  else if (featureType === featureTypes.image) {
    values = {
      ...values,
      feature: typeof feature.content === 'string' ? feature.content : '',
      caption: baseName(feature.filepath ?? ''),
      filepath: feature.filepath ?? '',
      src: feature.src ?? '',
    };
  } else values.feature = feature.content ?? '';
  return { ...values, sticky: SIDETEXT_DEFAULTS.sticky };
}
