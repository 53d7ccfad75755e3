// The editor's entry is small and starts the work everything else waits
// for (the model worker, the shell's first answers, the editor's import).
// Built as one classic script and written into index.html, it runs as the
// page is parsed: without a round trip for its own file first, and before
// the page's first paint rather than after it, as a module script would.
// This runs last, on the finished files.
export function inlineEditorEntry(entryFile, pageFile = 'index.html') {
  return {
    name: 'folvaren-inline-editor-entry',
    apply: 'build',
    enforce: 'post',
    generateBundle: {
      order: 'post',
      handler(_options, bundle) {
        const page = bundle[pageFile];
        const entry = bundle[entryFile];
        if (page?.type !== 'asset') return;
        if (entry?.type !== 'chunk' || entry.imports.length > 0) {
          throw new Error(`The editor's entry (${entryFile}) must be one chunk that imports no other`);
        }
        if (/<\/script|<!--/i.test(entry.code)) throw new Error(`The editor's entry cannot be written inline`);
        const html = String(page.source);
        const tag = `<script type="module" crossorigin src="./${entryFile}"></script>`;
        if (!html.includes(tag)) throw new Error(`${pageFile} does not load ${entryFile}`);
        page.source = html.replace(tag, () => `<script>${entry.code.trim()}</script>`);
        delete bundle[entryFile];
      },
    },
  };
}
