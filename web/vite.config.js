import { defineConfig } from 'vite';
import react from '@vitejs/plugin-react';
import { fileURLToPath } from 'node:url';

const root = fileURLToPath(new URL('.', import.meta.url));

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
      // The document-model worker is loaded by name from the asset table.
      output: {
        entryFileNames: (chunk) => (chunk.name === 'model' ? 'bundle.model.js' : 'assets/[name]-[hash].js'),
      },
    },
  },
  server: { fs: { allow: [fileURLToPath(new URL('..', import.meta.url))] } },
});
