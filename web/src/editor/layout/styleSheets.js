// The editor's own style sheets go into the page as style elements when the
// module that needs one runs: linked as files, the import of the editor's
// code would first wait for each of them to load.
/**
 * @param {string} text
 * @param {Document | undefined} [doc]
 */
export function addStyleSheet(text, doc = globalThis.document) {
  if (!doc) return;
  const style = doc.createElement('style');
  style.textContent = text;
  doc.head.append(style);
}
