// Which page options a Save of the Page Options dialog changes.

const FIELDS_WITH_OPTIONALS = ['locale', 'favicon', 'theme', 'title'];

// The new values: theme and title, with favicon and locale when the options
// carry them, in the order locale, favicon, theme, title.
export function newOptionValues(options) {
  const values = {};
  for (const key of FIELDS_WITH_OPTIONALS) {
    if (key === 'theme' || key === 'title' || Object.hasOwn(options, key)) values[key] = options[key];
  }
  return values;
}

const OPTIONAL = new Set(['favicon', 'locale']);
const current = (definition, key) => {
  const value = definition?.[key];
  return value === undefined && OPTIONAL.has(key) ? '' : value;
};

// {values, themeChanged, changed}: changed when any field differs from the
// page's own value (a missing favicon or locale counts as "").
export function compareOptions(options, definition) {
  const values = newOptionValues(options);
  const differs = (key) => current(definition, key) !== (OPTIONAL.has(key) ? (values[key] ?? '') : values[key]);
  const themeChanged = differs('theme');
  return { values, themeChanged, changed: themeChanged || Object.keys(values).some(differs) };
}
