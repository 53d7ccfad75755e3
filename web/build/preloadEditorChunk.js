import { EDITOR_CHUNK } from './editorChunk.js';

// The editor's entry loads the editor itself with import(), so that the
// model worker and the shell's first answers start before the editor's code
// is read. This names the editor's chunk in index.html as a module to
// preload, so that it is fetched while the page is still idle, not only
// once the entry runs.
export function preloadEditorChunk() {
  return {
    name: 'folvaren-preload-editor-chunk',
    apply: 'build',
    transformIndexHtml: {
      order: 'post',
      handler: () => [
        { tag: 'link', attrs: { rel: 'modulepreload', crossorigin: true, href: `./${EDITOR_CHUNK}` }, injectTo: 'head' },
      ],
    },
  };
}
