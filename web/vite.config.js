import { defineConfig } from 'vite';
import react from '@vitejs/plugin-react';
import { fileURLToPath } from 'node:url';

const root = fileURLToPath(new URL('.', import.meta.url));
const ROOT_BUNDLES = { main: 'bundle.main.js' };

export default defineConfig({
  root,
  base: './',
  plugins: [react()],
  build: {
    outDir: 'dist',
    emptyOutDir: true,
    rollupOptions: {
      input: {
        main: fileURLToPath(new URL('index.html', import.meta.url)),
        preview: fileURLToPath(new URL('src/preview/iframe/index.html', import.meta.url)),
      },
      // The editor's entry is loaded by name from the asset table; the
      // document-model worker, beside it, is built by vite.model.config.js.
      output: {
        entryFileNames: (chunk) => ROOT_BUNDLES[chunk.name] ?? 'assets/[name]-[hash].js',
      },
    },
  },
  server: { fs: { allow: [fileURLToPath(new URL('..', import.meta.url))] } },
});
