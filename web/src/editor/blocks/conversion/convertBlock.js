import { orderBlockKeys } from './orderKeys.js';
import { imageBlock, videoBlock } from './media.js';
import { textColumnsBlock } from './textColumns.js';
import { webmapBlock } from './webmap.js';

// Converters from form values to a block, keyed by the block type's name in
// the configuration's `blocks`. Types without one pass their values unchanged.
const converters = new Map([
  ['bgImage', imageBlock],
  ['bgVideo', videoBlock],
  ['textColumns', textColumnsBlock],
  ['webmap', webmapBlock],
]);

// Lets the forms of further types (side text) add their converters.
export function registerBlockConverter(typeName, convert) {
  converters.set(typeName, convert);
}

function defaultConverter(values) {
  console.warn(`[Default form submit handler] values unmodified (${values.type}):`, values);
  return values;
}

export function converterFor(type, blockTypes) {
  for (const [name, convert] of converters) {
    if (blockTypes?.[name] === type) return convert;
  }
  return defaultConverter;
}

// The block sent to the document model for these form values.
export function convertFormValues(values, blockTypes) {
  return orderBlockKeys(converterFor(values.type, blockTypes)(values, blockTypes));
}
