import { EDITOR_CHUNK, EDITOR_MODULE } from './editorChunk.js';

// In the entry's build the editor's module is not bundled: its import
// becomes an import of the editor's chunk, built apart (vite.editor.config.js).
// So the entry shares no module with the editor and is one piece on its own.
export function editorChunkExternal() {
  return {
    name: 'folvaren-editor-chunk-external',
    apply: 'build',
    enforce: 'pre',
    resolveId(source, importer) {
      if (!importer || !source.endsWith(EDITOR_MODULE.slice(EDITOR_MODULE.lastIndexOf('/editor/')))) return null;
      return { id: `./${EDITOR_CHUNK}`, external: true };
    },
  };
}
