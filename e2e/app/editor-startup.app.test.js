// The editor's start-up in the real window: the start-up commands, the
// document model reached through its worker, the window title, a page named
// on the command line, a page restored after a reload of the web view, and
// the editor's first chunk, which holds only what the first drawing needs.
import { execFile } from 'node:child_process';
import fs from 'node:fs/promises';
import { promisify } from 'node:util';

import { afterEach, describe, expect, it } from 'vitest';

import { sessionCopyState } from './editorSteps.js';
import { startApp } from './harness.js';
import { waitUntil } from './waiting.js';

const execFileAsync = promisify(execFile);

let app;
afterEach(async () => {
  await app?.close();
  app = undefined;
});

// What the workspace reports of the page and its start-up, read from the page.
function editorView() {
  return app.executeScript(`
    const workspace = document.getElementById('workspace');
    if (!workspace) return { root: document.getElementById('root')?.textContent ?? '' };
    const facts = workspace.dataset;
    return {
      modelReady: facts.modelReady === 'true',
      restoredPage: facts.restoredPage === 'true',
      unsaved: facts.unsaved === 'true',
      templates: Number(facts.templateCount),
      rows: {
        title: facts.title,
        file: facts.filePath,
        locale: facts.locale,
        blocks: facts.blockCount,
        themes: facts.themesDir,
      },
    };`);
}

const modelReady = () =>
  waitUntil('the document model', async () => {
    const view = await editorView();
    return view.modelReady && view;
  });

async function windowName() {
  const { stdout } = await execFileAsync('xdotool', ['getwindowname', await app.windowId()]);
  return stdout.trim();
}

const waitForWindowName = (expected) =>
  waitUntil(`the window title "${expected}"`, async () => (await windowName()) === expected && expected);

// Texts (translation keys) that only the parts drawn after the author acts
// hold: the block forms and their fields, the Add Block list, a map's
// subsection, the interactions editor, Settings and Page Options.
const LATER_PART_TEXTS = [
  'block.spacer.field.height',
  'common.image-type',
  'common.overlay-type',
  'tip.markdown',
  'block.add.title',
  'block.subsection.controls',
  'interactions.title',
  'common.finish',
  'settings.servers.restore.message',
  'pageoptions.field.page-title',
];

// Reads the editor's modules as the page loads them, from the entry: the
// first drawing's code is the entry, the chunk it imports, and every module
// those import statically; the rest is reached through dynamic imports.
// Answers which of `texts` each holds.
const READ_CHUNKS = `
  const [texts, done] = arguments;
  (async () => {
  const read = new Map();
  const fetchText = async (url) => {
    if (!read.has(url)) read.set(url, fetch(url).then((answer) => answer.text()));
    return read.get(url);
  };
  const refs = (text, base, pattern) => [...text.matchAll(pattern)].map((m) => new URL(m[1], base).href);
  const STATIC = /(?:\\bfrom|\\bimport)\\s*["'](\\.{1,2}\\/[\\w.\\/-]+\\.js)["']/g;
  const ANY = /["'\\x60]((?:\\.{1,2}\\/|assets\\/)[\\w.\\/-]+\\.js)["'\\x60]/g;
  // The entry is written into the page as its one inline script.
  const entry = location.href;
  read.set(entry, Promise.resolve(document.querySelector('script:not([src])')?.textContent ?? ''));
  const entryText = await fetchText(entry);
  const editorChunk = refs(entryText, entry, /import\\(\\s*["'\\x60](\\.\\/assets\\/editor\\.js)["'\\x60]\\s*\\)/g)[0];
  const closure = async (starts, pattern) => {
    const seen = new Set();
    const pending = [...starts];
    while (pending.length > 0) {
      const url = pending.shift();
      if (seen.has(url)) continue;
      seen.add(url);
      pending.push(...refs(await fetchText(url), url, pattern));
    }
    return seen;
  };
  const first = await closure([entry, editorChunk], STATIC);
  const all = await closure([entry], ANY);
  const holding = async (urls) => {
    const bodies = await Promise.all([...urls].map(fetchText));
    return texts.filter((key) => bodies.some((body) => new RegExp('[\\x60"\\']' + key.replaceAll('.', '\\\\.') + '[\\x60"\\']').test(body)));
  };
  return { editorChunk, first: await holding(first), all: await holding(all), firstCount: first.size, allCount: all.size };
  })().then(done, (error) => done({ error: String(error) }));`;

describe('editor start-up in the real window', () => {
  it('reaches a ready document model with the templates and titles the window for a new page', async () => {
    app = await startApp();
    const view = await modelReady();
    expect(view.templates).toBe(12);
    expect(view.unsaved).toBe(false);
    expect(view.restoredPage).toBe(false);
    expect(view.rows.title).toBe('New Page');
    expect(view.rows.file).toBe('');
    const locale = await app.invoke('get_system_locale');
    expect(view.rows.locale).toBe(locale.replace('_', '-'));
    // The themes folder as the shell answers it; empty while that fails.
    const themesDir = await app.invoke('get_themes_dir').catch(() => '');
    await waitUntil('the themes folder', async () => (await editorView()).rows.themes === themesDir);
    await waitForWindowName('Tornwel Folvaren - New Page');
    expect(await sessionCopyState(app)).toBeNull();
  });

  it('draws first from a chunk without the forms and dialogs, and loads those once ready', async () => {
    app = await startApp();
    await modelReady();
    const chunks = await app.executeAsyncScript(READ_CHUNKS, LATER_PART_TEXTS);
    expect(chunks.editorChunk).toMatch(/\/assets\/editor\.js$/);
    expect(chunks.all).toEqual(LATER_PART_TEXTS);
    expect(chunks.first).toEqual([]);
    expect(chunks.allCount).toBeGreaterThan(chunks.firstCount);
    // Once ready, the later parts load without being asked for: the page
    // announces each module it imports apart as a module preload link (the
    // custom scheme's loads are absent from the resource timings).
    await waitUntil('the block forms loaded after start-up', () =>
      app.executeScript(
        `return document.querySelector('link[rel="modulepreload"][href*="/assets/BlockFormsSidebar-"]') !== null`,
      ),
    );
  });

  it('restores the page edited before a reload, with its unsaved flag, through the document model', async () => {
    app = await startApp();
    await modelReady();
    const page = {
      version: '1.0',
      locale: 'en-GB',
      theme: 'default',
      title: 'Harbour Walk',
      // No block id: the model gives it one, which shows its answer is in.
      blocks: [{ type: 'centred', content: 'Along the quay' }],
    };
    await app.executeAsyncScript(
      `const done = arguments[arguments.length - 1];
       window.__FOLVAREN_IPC__.invoke('shell.session.write', { revision: 1000000000, state: arguments[0] })
         .then(() => { done(true); setTimeout(() => location.reload(), 0); });`,
      {
        code: '',
        currentFilePath: '/home/ana/pages/harbour.folvaren',
        definition: page,
        defVersion: '1.0',
        env: 'prod',
        openOnStart: '',
        publishPath: '',
        unsavedChanges: true,
        serverMapsCache: {},
      },
    );
    const sessionCopy = () => sessionCopyState(app);
    const stored = await waitUntil('the model to answer the restored page', async () => {
      const copy = await sessionCopy().catch(() => null);
      return copy?.definition?.blocks?.[0]?.id && copy;
    });
    expect(stored.unsavedChanges).toBe(true);
    expect(stored.definition.blocks[0]).toMatchObject({ type: 'centred', content: 'Along the quay' });
    expect(stored.definition.blocks[0].id).toMatch(
      /^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$/,
    );
    const view = await editorView();
    expect(view.modelReady).toBe(true);
    expect(view.restoredPage).toBe(true);
    expect(view.rows.blocks).toBe('1');
    expect(view.unsaved).toBe(true);
    expect(view.rows.title).toBe('Harbour Walk');
    expect(view.rows.file).toBe('/home/ana/pages/harbour.folvaren');
    await waitForWindowName('Tornwel Folvaren - Harbour Walk');
  });

  it('opens the page named on the command line once the document model is ready', async () => {
    const pagePath = '/tmp/folvaren-editor-start-page.folvaren';
    await fs.writeFile(
      pagePath,
      'title: Cliffs at Dawn\nlocale: en-GB\ntheme: default\nblocks:\n  - type: centred\n    content: Morning\n',
    );
    try {
      app = await startApp({ args: [pagePath] });
      expect(await app.invoke('get_cli_args')).toContain(pagePath);
      const view = await waitUntil('the command-line page', async () => {
        const v = await editorView();
        return v.modelReady && v.rows.title === 'Cliffs at Dawn' && v.rows.blocks === '1' && v;
      });
      expect(view.rows.file).toBe(pagePath);
      expect(view.unsaved).toBe(false);
      expect(view.restoredPage).toBe(false);
      await waitForWindowName('Tornwel Folvaren - Cliffs at Dawn');
    } finally {
      await fs.rm(pagePath, { force: true });
    }
  });
});
