// Form field names of the map form and the block fields they become.
const MAP_FIELDS = Object.freeze({
  feature_info: ['featureinformation', 'popup'],
  layer_switch: ['layerswitcher'],
  scale: ['scaleline'],
  zoom: ['resolution'],
});

// Map block: the four renamed controls, the location fields `x` and `y`
// gathered into `coords` as the fields hold them; every other value passes
// unchanged.
export function webmapBlock(values) {
  const block = {};
  for (const [key, value] of Object.entries(values)) {
    if (Object.hasOwn(MAP_FIELDS, key)) {
      for (const name of MAP_FIELDS[key]) block[name] = value;
    } else if (key !== 'x' && key !== 'y') {
      block[key] = value;
    }
  }
  if ('x' in values || 'y' in values) block.coords = { x: values.x, y: values.y };
  return block;
}
