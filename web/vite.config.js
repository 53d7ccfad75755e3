import { defineConfig } from 'vite';
import react from '@vitejs/plugin-react';
import { preloadEditorChunk } from './build/preloadEditorChunk.js';
import { fileURLToPath } from 'node:url';

const root = fileURLToPath(new URL('.', import.meta.url));
const ROOT_BUNDLES = { main: 'bundle.main.js' };

export default defineConfig({
  root,
  base: './',
  plugins: [react(), preloadEditorChunk()],
  build: {
    outDir: 'dist',
    emptyOutDir: true,
    rollupOptions: {
      input: {
        main: fileURLToPath(new URL('index.html', import.meta.url)),
      },
      // The editor's entry is loaded by name from the asset table; the
      // preview page and the document-model worker, beside it, are built by
      // vite.preview.config.js and vite.model.config.js.
      output: {
        // Plain ASCII: one character beyond Latin-1 makes the web view read
        // a whole script as two-byte text, which parses more slowly.
        charset: 'ascii',
        entryFileNames: (chunk) => ROOT_BUNDLES[chunk.name] ?? 'assets/[name]-[hash].js',
      },
    },
  },
  server: { fs: { allow: [fileURLToPath(new URL('..', import.meta.url))] } },
});
