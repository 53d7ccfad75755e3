// The YAML reader and writer of page definitions (yamlText.js), loaded apart
// from the code that starts first (the editor's first chunk, the model
// worker): pages travel between those as definitions, and YAML text is
// needed only to open, save or show a page as text. A failed load is tried
// again at the next call.
let loading = null;

export function loadYamlText() {
  loading ??= import('./yamlText.js').catch((error) => {
    loading = null;
    throw error;
  });
  return loading;
}
