import { log } from '../../shared/log.js';

// Names that come from outside (a map server's list, the preview's layer
// reports) are shown in selects and stored as field values, so they must be
// text. A name given as a finite number is read as its decimal text; an
// entry whose name is anything else (missing, empty, a record, a list) is
// dropped with a warning.

// The name as text, or null when it cannot be shown.
export function nameText(value) {
  if (typeof value === 'string') return value === '' ? null : value;
  if (typeof value === 'number' && Number.isFinite(value)) return String(value);
  return null;
}

// The entries of `list` that are records with a name that can be shown,
// each with its name as text. `what` names the list in the warning.
export function withShownNames(list, what) {
  const kept = [];
  for (const entry of Array.isArray(list) ? list : []) {
    const name = entry && typeof entry === 'object' ? nameText(entry.name) : null;
    if (name === null) log.warn(`[maps] ${what} entry dropped, its name is not text:`, entry);
    else kept.push(entry.name === name ? entry : { ...entry, name });
  }
  return kept;
}
