// Builds the web interface into one folder: the editor's code
// (vite.editor.config.js), then beside it the editor's page with its entry
// written in (vite.config.js), the preview page (vite.preview.config.js) and
// the document-model worker as one self-contained script
// (vite.model.config.js). `npm run build:web` builds into web/dist; tests
// build into a folder of their own.
//   node web/build.mjs [OUT_DIR]
import { build } from 'vite';
import { fileURLToPath } from 'node:url';

const config = (name) => fileURLToPath(new URL(name, import.meta.url));
const BUILDS = ['vite.editor.config.js', 'vite.config.js', 'vite.preview.config.js', 'vite.model.config.js'];

export async function buildWeb({ outDir, logLevel } = {}) {
  const into = outDir ? { outDir } : {};
  for (const [index, name] of BUILDS.entries()) {
    await build({ configFile: config(name), logLevel, build: { ...into, emptyOutDir: index === 0 } });
  }
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  await buildWeb({ outDir: process.argv[2] });
}
