import { stringify } from 'yaml';

// A new, untouched page. Also used to recognise one.
export function blankDefinition(version, locale) {
  return { version, locale, theme: 'default', title: 'New Page', blocks: [] };
}

// The code editor's text for a definition: a mapping whose key `page` holds it.
export function pageYaml(definition) {
  return stringify({ page: definition });
}
