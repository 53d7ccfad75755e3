// The map block form's starting values: the defaults for a new block, or
// those read from the stored block.
import { nameText } from '../../editor/maps/shownNames.js';

export const DEFAULT_ZOOM = 50;

export const WEBMAP_DEFAULTS = Object.freeze({
  server: '',
  map: '',
  baseLayer: '',
  x: 0,
  y: 0,
  zoom: DEFAULT_ZOOM,
  feature_info: false,
  layer_switch: false,
  scale: false,
});

const CONTROL_SWITCHES = Object.freeze({
  feature_info: 'featureinformation',
  layer_switch: 'layerswitcher',
  scale: 'scaleline',
});

// The three control switches of a stored map record: from its `controls`
// list when it has one, otherwise from its boolean members.
export function controlSwitches(record) {
  const controls = Array.isArray(record?.controls) ? record.controls : null;
  return Object.fromEntries(
    Object.entries(CONTROL_SWITCHES).map(([field, name]) => [
      field,
      controls ? controls.includes(name) : Boolean(record?.[name]),
    ]),
  );
}

const blank = (value) => value === undefined || value === null || value === '' || value === 0;

// The stored resolution as a number (the older member `zoom` when
// `resolution` is absent, empty or 0); the default zoom when that is no
// number or 0.
export function storedZoom(record) {
  const value = Number(blank(record?.resolution) ? record?.zoom : record?.resolution);
  return Number.isFinite(value) && value !== 0 ? value : DEFAULT_ZOOM;
}

// block: the form's formValues. The stored map stays the form's map whether
// or not its server lists it now (unreachable, or the map renamed), until
// the author chooses another.
/**
 * @param {object} block
 * @param {{type?: string, edit?: boolean}} [options]
 */
export function webmapFormValues(block, { type, edit = false } = {}) {
  if (!edit && !block?.id) return { ...WEBMAP_DEFAULTS, type };
  const map = nameText(block.map) ?? '';
  return {
    type: block.type ?? type,
    baseLayer: block.baseLayer ?? '',
    server: block.server ?? '',
    map,
    x: block.coords?.x ?? 0,
    y: block.coords?.y ?? 0,
    zoom: storedZoom(block),
    ...controlSwitches(block),
  };
}
