// Opening, replacing and leaving pages in the real window, as a user does:
// the command-line page, the toolbar's Open (button and Ctrl+O) with the
// native file dialog, failed opens, and unsubmitted block forms.
import fs from 'node:fs/promises';
import os from 'node:os';
import path from 'node:path';

import { afterEach, describe, expect, it } from 'vitest';
import { stringify } from 'yaml';

import { startApp } from './harness.js';
import { waitUntil } from './waiting.js';
import { answerFileDialog, cancelFileDialog } from './fileDialogs.js';
import { centreInFrame, click, clickAt, hoverAt, previewScript, pressCtrl, typeKeys } from './pointer.js';
import {
  openQuestion,
  recordNotices,
  restorePage,
  waitForEditor,
  waitForNotice,
  waitForWorkspace,
  workspaceState,
} from './editorSteps.js';

const page = (title, theme, blocks) => ({ version: '1.0', locale: 'en-GB', theme, title, blocks });
const banner = (id, content) => ({ type: 'banner', id, content });
const HARBOUR = page('Harbour', 'default', [
  banner('0b6f3c1e-1d2a-4c3b-8e4f-5a6b7c8d9e01', 'Boats at dawn'),
  { type: 'centred', id: '2d8b5e30-3f4c-4e5d-a061-7c8d9e0f1a23', content: 'Ropes and nets.\n\nGulls.' },
]);
const DRAFT = page('Draft', 'default', [banner('5c1d2e3f-4a5b-4c6d-8e7f-8091a2b3c4d5', 'Kept as it was')]);

let app;
let folder;
afterEach(async () => {
  await app?.close();
  app = undefined;
  if (folder) await fs.rm(folder, { recursive: true, force: true });
  folder = undefined;
});

async function writePages(files) {
  folder = await fs.mkdtemp(path.join(os.tmpdir(), 'folvaren-flows-'));
  const paths = {};
  for (const [name, text] of Object.entries(files)) {
    paths[name] = path.join(folder, name);
    await fs.writeFile(paths[name], text);
  }
  return paths;
}

// The page the preview shows: its theme's CSS and its blocks' texts.
const previewPage = () =>
  previewScript(
    app,
    `return {
    themeCss: (document.getElementById('theme_css')?.textContent ?? '').length > 0,
    blocks: [...document.querySelectorAll('[data-block-id]')].map((block) => block.textContent.trim()),
  }`,
  );

describe('the page named on the command line', () => {
  // The default theme is the one the editor starts with; the page must not
  // give way to the blank page when that theme's CSS arrives.
  it.each(['default', 'dark'])('opens with the %s theme, and the preview shows it with its theme', async (theme) => {
    const { 'harbour.folvaren': pagePath } = await writePages({ 'harbour.folvaren': stringify({ ...HARBOUR, theme }) });
    app = await startApp({ args: [pagePath] });
    await waitForEditor(app);
    await waitUntil('the page in the preview with its theme', async () => {
      const shown = await previewPage();
      const state = await workspaceState(app);
      return shown.themeCss && shown.blocks.length === 2 && state.title === 'Harbour' ? shown : null;
    });
    expect(await workspaceState(app)).toMatchObject({
      title: 'Harbour',
      blocks: 2,
      filePath: pagePath,
      unsaved: 'false',
    });
  });

  it.each([
    ['a missing file', null, /^Failed to open file: gone\.folvaren cannot be read \(No such file or directory\)\.$/],
    ['a list', '- title: A\n- title: B\n', /^Failed to open file: gone\.folvaren does not hold a page\.$/],
    ['a scalar', 'just words\n', /^Failed to open file: gone\.folvaren does not hold a page\.$/],
    ['`page` holding a list', 'page:\n  - title: A\n', /^Failed to open file: gone\.folvaren does not hold a page\.$/],
  ])('says so when it is %s, and keeps the new page', async (_name, text, notice) => {
    const files = text === null ? {} : { 'gone.folvaren': text };
    await writePages(files);
    app = await startApp({ args: [path.join(folder, 'gone.folvaren')] });
    await waitForEditor(app);
    await waitForNotice(app, notice);
    expect(await workspaceState(app)).toMatchObject({ title: 'New Page', blocks: 0, filePath: '' });
  });
});

describe('Open from the toolbar', () => {
  it('asks first with unsaved changes; "Yes" shows the Open dialog and opens the chosen page', async () => {
    const { 'harbour.folvaren': pagePath } = await writePages({ 'harbour.folvaren': stringify(HARBOUR) });
    app = await startApp();
    await waitForEditor(app);
    await restorePage(app, DRAFT);

    await click(app, '#toolbar-open');
    await waitUntil('the question', () => openQuestion(app));
    expect(await openQuestion(app)).toEqual({
      title: 'Open page',
      message: 'Open another page and discard unsaved changes?',
    });
    await click(app, '[data-testid="confirm-no"]');
    await waitUntil('the question to go', async () => (await openQuestion(app)) === null);
    expect(await workspaceState(app)).toMatchObject({ title: 'Draft', unsaved: 'true' });

    await click(app, '#toolbar-open');
    await waitUntil('the question', () => openQuestion(app));
    await click(app, '[data-testid="confirm-yes"]');
    expect(await answerFileDialog(app, pagePath)).toBe('Open');
    await waitForWorkspace(app, { title: 'Harbour', blocks: 2, filePath: pagePath, unsaved: 'false' });
  });

  it('Ctrl+O opens without a question when nothing is unsaved; a file that is not a page keeps the page', async () => {
    const { 'notes.folvaren': notesPath } = await writePages({ 'notes.folvaren': 'title: [unclosed\n' });
    app = await startApp();
    await waitForEditor(app);
    await restorePage(app, DRAFT, { unsavedChanges: false, currentFilePath: '/kept/draft.folvaren' });
    await waitForWorkspace(app, { unsaved: 'false' });
    await recordNotices(app);

    await pressCtrl(app, 'o');
    expect(await answerFileDialog(app, notesPath)).toBe('Open');
    await waitForNotice(app, /^Failed to open file: notes\.folvaren is not a page file \(its text is not YAML\)\.$/);
    expect(await openQuestion(app)).toBeNull();
    expect(await workspaceState(app)).toMatchObject({ title: 'Draft', blocks: 1, filePath: '/kept/draft.folvaren' });
    expect((await previewPage()).blocks).toEqual(['Kept as it was']);
  });

  it('a cancelled Open dialog changes nothing', async () => {
    app = await startApp();
    await waitForEditor(app);
    await restorePage(app, DRAFT, { unsavedChanges: false });
    await click(app, '#toolbar-open');
    expect(await cancelFileDialog(app)).toBe('Open');
    expect(await workspaceState(app)).toMatchObject({ title: 'Draft', blocks: 1 });
  });
});

describe("the preview's block buttons", () => {
  const BLOCK = '[data-block-id="2d8b5e30-3f4c-4e5d-a061-7c8d9e0f1a23"]';
  const blockTexts = async () => (await previewPage()).blocks.map((text) => text.split('\n')[0]);
  // What the editor shows once it has done what the button asks.
  const outcomes = {
    'the block form': () =>
      app.executeScript(
        `return document.querySelector('#sidebar-content textarea[name="content"]')?.value === 'Part 1\\n\\nMore of it.'`,
      ),
    'the question': async () => (await openQuestion(app))?.title === 'Confirm Remove Block',
    'the block one up': async () => (await blockTexts()).join() === 'Part 1,Part 0,Part 2,Part 3,Part 4',
    'the block one down': async () => (await blockTexts()).join() === 'Part 0,Part 2,Part 1,Part 3,Part 4',
  };

  // A real mouse click on the middle of each button of the second block, in
  // a page long enough to scroll, so that the preview has its scroll bar.
  it.each([
    ['.btn-edit', 'the block form'],
    ['.btn-delete', 'the question'],
    ['.btn-move-up', 'the block one up'],
    ['.btn-move-down', 'the block one down'],
  ])('%s takes a click on its centre: %s', async (button, outcome) => {
    app = await startApp();
    await waitForEditor(app);
    const ids = [
      '7e8f9a0b-1c2d-4e3f-9a4b-5c6d7e8f9a01',
      '2d8b5e30-3f4c-4e5d-a061-7c8d9e0f1a23',
      '7e8f9a0b-1c2d-4e3f-9a4b-5c6d7e8f9a02',
      '7e8f9a0b-1c2d-4e3f-9a4b-5c6d7e8f9a03',
      '7e8f9a0b-1c2d-4e3f-9a4b-5c6d7e8f9a04',
    ];
    const texts = ids.map((id, index) => ({ type: 'centred', id, content: `Part ${index}\n\nMore of it.` }));
    await restorePage(app, { ...HARBOUR, blocks: texts });
    await waitUntil('the blocks in the preview', async () => (await previewPage()).blocks.length === 5);
    expect(await previewScript(app, 'return document.scrollingElement.scrollHeight > innerHeight')).toBe(true);
    await hoverAt(app, await centreInFrame(app, 'iframe#preview', BLOCK));
    const centre = await waitUntil(`${button} drawn`, () => centreInFrame(app, 'iframe#preview', `${BLOCK} ${button}`));
    expect(centre.onTop).toBe(true);
    expect(await outcomes[outcome]()).toBe(false);
    await clickAt(app, centre);
    await waitUntil(`${outcome} after a click on the centre of ${button}`, outcomes[outcome]);
  });
});

describe('an unsubmitted block form', () => {
  async function bannerWithTypedText() {
    app = await startApp();
    await waitForEditor(app);
    await restorePage(app, DRAFT, { unsavedChanges: false });
    await waitForWorkspace(app, { unsaved: 'false' });
    await click(app, '#toolbar-add-block');
    await waitUntil('the block list', () =>
      app.executeScript(`return Boolean(document.querySelector('[data-block-card="banner"]'))`),
    );
    await click(app, '[data-block-card="banner"]');
    await waitUntil('the banner form', () =>
      app.executeScript(`return Boolean(document.querySelector('#sidebar-content textarea[name="content"]'))`),
    );
    await click(app, '#sidebar-content textarea[name="content"]');
    await typeKeys(app, 'Not yet added');
    await waitUntil('the form to hold changes', () =>
      app.executeScript(`return document.querySelector('#toolbar-add-block')?.disabled === true`),
    );
  }

  it('is not lost when the window is closed: the exit question comes first', async () => {
    await bannerWithTypedText();
    await app.sendCloseRequest();
    await waitUntil('the exit question', () => openQuestion(app));
    expect(await openQuestion(app)).toEqual({
      title: 'Exit Folvaren',
      message: 'You have unsaved changes. Proceed to exit without saving changes?',
    });
    await click(app, '[data-testid="confirm-no"]');
    await waitUntil('the question to go', async () => (await openQuestion(app)) === null);
    expect(app.exitCode).toBeNull();
    expect(
      await app.executeScript(`return document.querySelector('#sidebar-content textarea[name="content"]')?.value`),
    ).toBe('Not yet added');
  });

  it('is not lost by New Page: it asks first', async () => {
    await bannerWithTypedText();
    await click(app, '#toolbar-new-page');
    await waitUntil('the question', () => openQuestion(app));
    expect(await openQuestion(app)).toEqual({
      title: 'Create new page',
      message: 'Create new page and discard unsaved changes?',
    });
    await click(app, '[data-testid="confirm-yes"]');
    await waitForWorkspace(app, { title: 'New Page', blocks: 0 });
  });
});
