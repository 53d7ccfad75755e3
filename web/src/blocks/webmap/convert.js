// Form field names of the map form and the block fields they become.
const MAP_FIELDS = Object.freeze({
  feature_info: ['featureinformation', 'popup'],
  layer_switch: ['layerswitcher'],
  scale: ['scaleline'],
  zoom: ['resolution'],
});

// Map block: every value passes unchanged except the four renamed controls.
export function webmapBlock(values) {
  const block = {};
  for (const [key, value] of Object.entries(values)) {
    if (Object.hasOwn(MAP_FIELDS, key)) {
      for (const name of MAP_FIELDS[key]) block[name] = value;
    } else {
      block[key] = value;
    }
  }
  return block;
}
