// The editor's code and the file it is written to. vite.editor.config.js
// builds it from that module; the entry (vite.config.js) imports the file,
// and index.html names it for preloading.
export const EDITOR_MODULE = 'src/editorApp.jsx';
export const EDITOR_CHUNK = 'assets/editor.js';
