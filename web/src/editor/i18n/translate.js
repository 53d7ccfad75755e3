// The translation call every user-visible editor text passes through. The key
// names the text for a later translation; today the default text is shown,
// with the first occurrence of each "{name}" placeholder replaced.
export function t(key, defaultText, params = {}) {
  let text = String(defaultText ?? '');
  for (const [name, value] of Object.entries(params ?? {})) {
    text = text.replace(`{${name}}`, () => String(value));
  }
  return text;
}
