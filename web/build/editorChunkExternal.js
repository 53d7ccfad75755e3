import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { EDITOR_CHUNK, EDITOR_MODULE } from './editorChunk.js';

const editorModulePath = fileURLToPath(new URL(`../${EDITOR_MODULE}`, import.meta.url));

// In the entry's build the editor's module is not bundled: its import
// becomes an import of the editor's chunk, built apart (vite.editor.config.js).
// So the entry shares no module with the editor and is one piece on its own.
export function editorChunkExternal() {
  return {
    name: 'folvaren-editor-chunk-external',
    apply: 'build',
    enforce: 'pre',
    resolveId(source, importer) {
      if (!importer || path.resolve(path.dirname(importer), source) !== editorModulePath) return null;
      return { id: `./${EDITOR_CHUNK}`, external: true };
    },
  };
}
