// The response record of every block and page request, members in the order
// the editor reads them. `warnings` is present only when something was
// skipped on the way (an embedded map whose address cannot be used).
import { PageRuleError } from './pageBody.js';

export function blockSelector(id) {
  return `[data-block-id="${id}"]`;
}

export function errorText(error) {
  if (typeof error === 'string') return error;
  if (error instanceof PageRuleError) return error.message;
  if (error instanceof Error) return `${error.name}: ${error.message}`;
  return String(error);
}

export function responseRecord({ changed, def, error = '', html, target = 'body', blockId = null, warnings = [] }) {
  const record = { changed, def, error: errorText(error), html, target, blockId };
  if (warnings.length > 0) record.warnings = [...warnings];
  return record;
}
