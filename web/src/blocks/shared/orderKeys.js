// `target` with `id` copied from the form values when it is not empty.
export function withFormId(target, values) {
  if (values.id !== undefined && values.id !== null && values.id !== '') target.id = values.id;
  return target;
}
