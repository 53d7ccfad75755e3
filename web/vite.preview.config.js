import { defineConfig } from 'vite';
import { fileURLToPath } from 'node:url';

// The preview page, built on its own beside the editor (see vite.config.js)
// into the same folder. The two pages share a few small modules; built
// together those would become chunks of their own that the editor's entry
// fetches one by one before it can run. Apart, each page carries its own copy.
// Its files go into the page's own folder: the shell serves that folder, and
// only that folder, under the preview's origin.
export default defineConfig({
  root: fileURLToPath(new URL('.', import.meta.url)),
  base: './',
  build: {
    outDir: 'dist',
    emptyOutDir: false,
    copyPublicDir: false,
    assetsDir: 'src/preview/iframe/assets',
    rollupOptions: {
      input: { preview: fileURLToPath(new URL('src/preview/iframe/index.html', import.meta.url)) },
      output: { charset: 'ascii' },
    },
  },
});
