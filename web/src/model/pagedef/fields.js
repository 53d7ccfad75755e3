// Field order and defaults of a page definition.

export const DEFAULT_VERSION = '1.0';
export const DEFAULT_TITLE = 'New Page';
export const DEFAULT_THEME = 'default';

const LEADING_FIELDS = ['favicon', 'locale', 'title', 'theme', 'blocks', 'actions', 'triggers'];

// A new record with the leading fields first (those present), then every
// other member in its existing order. Nested values are shared.
export function orderFields(def) {
  const ordered = {};
  for (const key of LEADING_FIELDS) if (Object.hasOwn(def, key)) ordered[key] = def[key];
  for (const [key, value] of Object.entries(def)) if (!Object.hasOwn(ordered, key)) ordered[key] = value;
  return ordered;
}

// The definition a new page starts from.
export function defaultDefinition(version = DEFAULT_VERSION) {
  return { locale: '', title: DEFAULT_TITLE, theme: DEFAULT_THEME, blocks: [], version };
}
