import { defineConfig } from 'vite';
import { fileURLToPath } from 'node:url';

// The document-model worker, built on its own after the interface (see
// vite.config.js) into the same folder as one self-contained script: the
// worker's script is fetched through the page's busy main thread while the
// editor starts, so it comes in one piece instead of a chain of imports.
export default defineConfig({
  root: fileURLToPath(new URL('.', import.meta.url)),
  base: './',
  resolve: { alias: { 'source-map': fileURLToPath(new URL('src/model/webworker/noSourceMap.js', import.meta.url)) } },
  build: {
    outDir: 'dist',
    emptyOutDir: false,
    copyPublicDir: false,
    rollupOptions: {
      input: { model: fileURLToPath(new URL('src/modelWorker.js', import.meta.url)) },
      output: { entryFileNames: 'bundle.model.js', charset: 'ascii' },
    },
  },
});
