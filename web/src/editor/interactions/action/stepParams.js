// The parameter line of the steps table.

const asText = (value) => (value !== null && typeof value === 'object' ? JSON.stringify(value) : String(value));

// A list as its entries joined by ", "; a record as "key: value" pairs joined
// by ", " (records and lists inside as JSON); anything else as nothing.
export function paramsText(params) {
  if (Array.isArray(params)) return params.join(', ');
  if (params !== null && typeof params === 'object') {
    return Object.entries(params)
      .map(([key, value]) => `${key}: ${asText(value)}`)
      .join(', ');
  }
  return '';
}

// The label of a step's command in the step commands table, else the
// command as text (a page file may hold anything there).
export function commandLabel(stepCommands, command) {
  return stepCommands.find((entry) => entry.command === command)?.label ?? asText(command ?? '');
}
