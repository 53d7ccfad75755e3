// Bundles ol-entry.js into one classic script that defines the global `ol`.
// The result is cached under node_modules/.cache, keyed by the library's
// version and the entry's content, so parallel test files build it once.
import { build } from 'vite';
import { createHash } from 'node:crypto';
import { existsSync, mkdirSync, readFileSync, renameSync, writeFileSync, rmSync } from 'node:fs';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

const HERE = dirname(fileURLToPath(import.meta.url));
const ROOT = resolve(HERE, '..', '..');
const ENTRY = join(HERE, 'ol-entry.js');

function cacheKey() {
  const version = JSON.parse(readFileSync(join(ROOT, 'node_modules', 'ol', 'package.json'), 'utf8')).version;
  return createHash('sha256').update(version).update(readFileSync(ENTRY)).digest('hex').slice(0, 16);
}

export async function olBundle() {
  const cacheDir = join(ROOT, 'node_modules', '.cache', 'fake-map-server');
  const file = join(cacheDir, `ol-${cacheKey()}.js`);
  if (existsSync(file)) return readFileSync(file, 'utf8');
  mkdirSync(cacheDir, { recursive: true });
  const outDir = join(cacheDir, `build-${process.pid}-${Date.now()}`);
  try {
    await build({
      configFile: false,
      root: HERE,
      logLevel: 'silent',
      build: {
        outDir,
        emptyOutDir: true,
        write: true,
        minify: true,
        sourcemap: false,
        lib: { entry: ENTRY, name: 'ol', formats: ['iife'], fileName: () => 'ol.js' },
      },
    });
    const text = readFileSync(join(outDir, 'ol.js'), 'utf8');
    const temp = `${file}.${process.pid}.tmp`;
    writeFileSync(temp, text);
    renameSync(temp, file);
    return text;
  } finally {
    rmSync(outDir, { recursive: true, force: true });
  }
}
