// Builds the web interface into one folder: the editor's code
// (vite.editor.config.js), then beside it the editor's page with its entry
// written in (vite.config.js), the preview page (vite.preview.config.js) and
// the document-model worker as one self-contained script
// (vite.model.config.js). `npm run build:web` builds into web/dist; tests
// build into a folder of their own, and may build in a configuration
// document of their own (`appConfig`, in place of config/app-config.json:
// the browser tests serve the preview and its editor from origins of theirs).
//   node web/build.mjs [OUT_DIR]
import { build } from 'vite';
import { mkdtemp, rm, writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';

const config = (name) => fileURLToPath(new URL(name, import.meta.url));
const BUILDS = ['vite.editor.config.js', 'vite.config.js', 'vite.preview.config.js', 'vite.model.config.js'];

export async function buildWeb({ outDir, logLevel, appConfig } = {}) {
  const into = outDir ? { outDir } : {};
  const configFolder = appConfig ? await mkdtemp(join(tmpdir(), 'folvaren-config-')) : null;
  const alias = [];
  if (configFolder) {
    const file = join(configFolder, 'app-config.json');
    await writeFile(file, JSON.stringify(appConfig));
    alias.push({ find: /^.*\/config\/app-config\.json$/, replacement: file });
  }
  try {
    for (const [index, name] of BUILDS.entries()) {
      await build({
        configFile: config(name),
        logLevel,
        resolve: { alias },
        build: { ...into, emptyOutDir: index === 0 },
      });
    }
  } finally {
    if (configFolder) await rm(configFolder, { recursive: true, force: true });
  }
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  await buildWeb({ outDir: process.argv[2] });
}
