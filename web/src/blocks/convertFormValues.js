// The block sent to the document model for a form's values: the block type's
// converter applied, then `type` first and the other keys in order.
import { blockEditorForType } from './editorRegistry.js';
import { orderBlockKeys } from './shared/orderKeys.js';
import { log } from '../shared/log.js';

function unchanged(values) {
  log.warn(`[Default form submit handler] values unmodified (${values.type}):`, values);
  return values;
}

export function converterFor(type, blockTypes) {
  return blockEditorForType(type, blockTypes)?.convert ?? unchanged;
}

export function convertFormValues(values, blockTypes) {
  return orderBlockKeys(converterFor(values.type, blockTypes)(values, blockTypes));
}
