import { coordinateValue } from '../../editor/maps/coordinates.js';

// Form field names of the map form and the block fields they become.
const MAP_FIELDS = Object.freeze({
  feature_info: ['featureinformation', 'popup'],
  layer_switch: ['layerswitcher'],
  scale: ['scaleline'],
  zoom: ['resolution'],
});

// Map block: the four renamed controls, the location fields `x` and `y`
// gathered into `coords` as the fields hold them (without blanks around a
// decimal text; null for a value that is no decimal, which the form's rules
// keep from being submitted); every other value passes unchanged.
export function webmapBlock(values) {
  const block = {};
  for (const [key, value] of Object.entries(values)) {
    if (Object.hasOwn(MAP_FIELDS, key)) {
      for (const name of MAP_FIELDS[key]) block[name] = value;
    } else if (key !== 'x' && key !== 'y') {
      block[key] = value;
    }
  }
  if ('x' in values || 'y' in values) block.coords = { x: coordinateValue(values.x), y: coordinateValue(values.y) };
  return block;
}
