import { defineConfig } from 'vite';
import { fileURLToPath } from 'node:url';
import { editorChunkExternal } from './build/editorChunkExternal.js';
import { inlineEditorEntry } from './build/inlineEditorEntry.js';
import { preloadEditorChunk } from './build/preloadEditorChunk.js';

const ENTRY_FILE = 'bundle.main.js';

// The editor's page: index.html with the editor's entry (src/main.jsx)
// written into it. The editor itself (vite.editor.config.js), the preview
// page (vite.preview.config.js) and the document-model worker
// (vite.model.config.js) are built apart into the same folder.
export default defineConfig({
  root: fileURLToPath(new URL('.', import.meta.url)),
  base: './',
  plugins: [editorChunkExternal(), preloadEditorChunk(), inlineEditorEntry(ENTRY_FILE)],
  // The entry runs as a classic script written into the page: its address
  // is the page's, and it resolves nothing through module resolution.
  define: { 'import.meta.url': 'document.baseURI', 'import.meta.resolve': 'undefined' },
  build: {
    outDir: 'dist',
    emptyOutDir: false,
    copyPublicDir: false,
    // The entry's one import is preloaded from index.html (preloadEditorChunk.js).
    modulePreload: false,
    rollupOptions: {
      input: { main: fileURLToPath(new URL('index.html', import.meta.url)) },
      // Plain ASCII: one character beyond Latin-1 makes the web view read
      // a whole script as two-byte text, which parses more slowly.
      output: { charset: 'ascii', entryFileNames: ENTRY_FILE, format: 'iife' },
    },
  },
  server: { fs: { allow: [fileURLToPath(new URL('..', import.meta.url))] } },
});
