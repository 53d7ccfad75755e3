// A new, untouched page. Also used to recognise one.
export function blankDefinition(version, locale) {
  return { version, locale, theme: 'default', title: 'New Page', blocks: [] };
}
