// Builds the web interface: the editor (vite.config.js), then beside it the
// preview page (vite.preview.config.js) and the document-model worker as one
// self-contained script (vite.model.config.js). `npm run build:web` runs it into web/dist; tests
// build into a folder of their own.
//   node web/build.mjs [OUT_DIR]
import { build } from 'vite';
import { fileURLToPath } from 'node:url';

const config = (name) => fileURLToPath(new URL(name, import.meta.url));

export async function buildWeb({ outDir, logLevel } = {}) {
  const into = outDir ? { outDir } : {};
  await build({ configFile: config('vite.config.js'), logLevel, build: { ...into, emptyOutDir: true } });
  for (const name of ['vite.preview.config.js', 'vite.model.config.js']) {
    await build({ configFile: config(name), logLevel, build: { ...into, emptyOutDir: false } });
  }
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  await buildWeb({ outDir: process.argv[2] });
}
