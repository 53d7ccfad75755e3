// The editor's entry loads the editor itself with import(), so that the
// model worker and the shell's first answers start before the editor's code
// is read. This names the editor's chunk in index.html as a module to
// preload, so that it is fetched while the page is still idle, not only
// once the entry runs.
const EDITOR_MODULE = '/src/editor/app/startApp.jsx';

export function preloadEditorChunk() {
  return {
    name: 'folvaren-preload-editor-chunk',
    apply: 'build',
    transformIndexHtml: {
      order: 'post',
      handler(html, { path, bundle }) {
        if (path !== '/index.html' || !bundle) return html;
        const editor = Object.values(bundle).find(
          (file) => file.type === 'chunk' && file.facadeModuleId?.endsWith(EDITOR_MODULE),
        );
        if (!editor) throw new Error(`The editor's chunk (${EDITOR_MODULE}) is missing from the build`);
        return [
          { tag: 'link', attrs: { rel: 'modulepreload', crossorigin: true, href: `./${editor.fileName}` }, injectTo: 'head' },
        ];
      },
    },
  };
}
