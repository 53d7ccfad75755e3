import { defineConfig } from 'vite';
import react from '@vitejs/plugin-react';
import { fileURLToPath } from 'node:url';
import { EDITOR_CHUNK, EDITOR_MODULE } from './build/editorChunk.js';
import { plainIcons } from './build/plainIcons.js';

// The editor's code: its first chunk, written to a fixed name the entry
// imports (see build/editorChunk.js), and the parts it loads later.
export default defineConfig({
  root: fileURLToPath(new URL('.', import.meta.url)),
  base: './',
  plugins: [plainIcons(), react()],
  build: {
    outDir: 'dist',
    emptyOutDir: true,
    rollupOptions: {
      input: { editor: fileURLToPath(new URL(EDITOR_MODULE, import.meta.url)) },
      preserveEntrySignatures: 'allow-extension',
      // Plain ASCII: one character beyond Latin-1 makes the web view read
      // a whole script as two-byte text, which parses more slowly.
      output: { charset: 'ascii', entryFileNames: EDITOR_CHUNK },
    },
  },
});
