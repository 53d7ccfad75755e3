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

// `target` with `id` copied from the form values when it is not empty.
export function withFormId(target, values) {
  if (values.id !== undefined && values.id !== null && values.id !== '') target.id = values.id;
  return target;
}
