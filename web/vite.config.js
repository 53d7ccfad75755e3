import { defineConfig } from 'vite';
import react from '@vitejs/plugin-react';
import { fileURLToPath } from 'node:url';

const root = fileURLToPath(new URL('.', import.meta.url));
const ROOT_BUNDLES = { main: 'bundle.main.js', model: 'bundle.model.js' };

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
        model: fileURLToPath(new URL('src/model/webworker/index.js', import.meta.url)),
      },
      // The document-model worker is loaded by name from the asset table, from
      // beside the editor's own module, so both sit at the root.
      output: {
        entryFileNames: (chunk) => ROOT_BUNDLES[chunk.name] ?? 'assets/[name]-[hash].js',
      },
    },
  },
  server: { fs: { allow: [fileURLToPath(new URL('..', import.meta.url))] } },
});
