// The block sent to the document model for a form's values: the block type's
// converter applied, then `type` first and the other keys in order.
import { log } from '../../shared/log.js';

function unchanged(values) {
  log.warn(`[Default form submit handler] values unmodified (${values.type}):`, values);
  return values;
}

// A copy of `block` with `type` first and its other top-level keys sorted by
// a locale-aware comparison of their names; nested records keep their order.
export function orderBlockKeys(block) {
  const ordered = {};
  if (Object.hasOwn(block, 'type')) ordered.type = block.type;
  const rest = Object.keys(block)
    .filter((key) => key !== 'type')
    .sort((a, b) => a.localeCompare(b));
  for (const key of rest) ordered[key] = block[key];
  return ordered;
}

// `convert`: the block type's converter (its editor part), or null to pass
// the values unchanged.
export function convertFormValues(convert, values, blockTypes) {
  return orderBlockKeys((convert ?? unchanged)(values, blockTypes));
}
