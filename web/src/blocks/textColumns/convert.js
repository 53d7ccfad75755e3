import { withFormId } from '../shared/orderKeys.js';
import { defaults } from './model.js';

// Text columns: the two flat text fields become {left: {content}, right: {content}}.
export function textColumnsBlock(values) {
  const block = withFormId({ type: values.type }, values);
  block.left = { content: values.left ?? '' };
  block.right = { content: values.right ?? '' };
  return block;
}

// The form's starting values from a stored text-columns block.
export function textColumnsFormValues(block) {
  return { left: block?.left?.content ?? defaults.left, right: block?.right?.content ?? defaults.right };
}
