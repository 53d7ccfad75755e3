import { EDITOR_CHUNK } from './editorChunk.js';

// The editor's entry loads the editor itself with import(), so that the
// model worker and the shell's first answers start before the editor's code
// is read. This names the editor's chunk in index.html as a module to
// preload, first in the page's head: its request then goes out before the
// entry's (worker, shell answers) and before the page's first paint keeps
// the shell busy, so that its bytes are in by the time the entry imports it.
export function preloadEditorChunk() {
  return {
    name: 'folvaren-preload-editor-chunk',
    apply: 'build',
    transformIndexHtml: {
      order: 'post',
      handler: () => [
        { tag: 'link', attrs: { rel: 'modulepreload', crossorigin: true, href: `./${EDITOR_CHUNK}` }, injectTo: 'head-prepend' },
      ],
    },
  };
}
