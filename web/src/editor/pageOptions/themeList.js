// The page-theme list of the Page Options dialog.

// "default" shows as "Default": the first character in upper case.
export function themeLabel(name) {
  const text = String(name);
  return text.charAt(0).toUpperCase() + text.slice(1);
}

export function themeOptions(names) {
  return names.map((name) => ({ value: name, label: themeLabel(name) }));
}

// What "Open Page Themes" shows selected in the file manager: the first
// theme's file in the themes folder, or the folder itself while the list is
// empty; null while the folder is unknown. The folder's own separator joins
// them, so a Windows-style folder keeps its backslash.
export function themesRevealPath(themesDir, names) {
  if (!themesDir) return null;
  if (!names.length) return themesDir;
  const separator = themesDir.includes('\\') && !themesDir.includes('/') ? '\\' : '/';
  const folder = themesDir.endsWith(separator) ? themesDir.slice(0, -1) : themesDir;
  return `${folder}${separator}${names[0]}.css`;
}
