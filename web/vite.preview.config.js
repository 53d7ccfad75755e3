import { defineConfig } from 'vite';
import { fileURLToPath } from 'node:url';

// The preview page, built on its own beside the editor (see vite.config.js)
// into the same folder. The two pages share a few small modules; built
// together those would become chunks of their own that the editor's entry
// fetches one by one before it can run. Apart, each page carries its own copy.
export default defineConfig({
  root: fileURLToPath(new URL('.', import.meta.url)),
  base: './',
  build: {
    outDir: 'dist',
    emptyOutDir: false,
    copyPublicDir: false,
    rollupOptions: {
      input: { preview: fileURLToPath(new URL('src/preview/iframe/index.html', import.meta.url)) },
      output: { charset: 'ascii' },
    },
  },
});
