// @vitest-environment jsdom
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { act } from 'react';
import { editorPerTest } from '../testing/startEditor.jsx';
import { opensPages } from '../testing/modelAnswers.js';
import { SESSION_KEY } from '../testing/fakeShell.js';
import { definitionToWrappedYaml } from '../../model/pagedef/yamlText.js';

const start = editorPerTest({ beforeEach, afterEach, vi });
let editor;

const editedPage = {
  version: '1.0',
  locale: 'en-GB',
  theme: 'default',
  title: 'Harbour Walk',
  blocks: [{ type: 'centred', id: 'b1', content: 'Hello' }],
  actions: {},
  triggers: {},
};

function storeSession(overrides) {
  sessionStorage.setItem(
    SESSION_KEY,
    JSON.stringify({
      code: definitionToWrappedYaml(editedPage),
      currentFilePath: '/home/ana/pages/harbour.folvaren',
      definition: editedPage,
      defVersion: '1.0',
      env: 'prod',
      openOnStart: '',
      publishPath: '',
      unsavedChanges: true,
      serverMapsCache: {},
      ...overrides,
    }),
  );
}

const sessionCopy = () => JSON.parse(sessionStorage.getItem(SESSION_KEY));

describe('restoring the page after a reload', () => {
  it.each([
    ['with unsaved edits, keeps the flag set', true],
    ['saved before the reload, keeps the flag clear', false],
  ])('%s', async (_name, unsaved) => {
    storeSession({ unsavedChanges: unsaved });
    editor = await start({ answer: opensPages });
    const [open] = editor.workers[0].postedOfType('open_definition');
    expect(open.request).toEqual(editedPage);
    expect(open.restoredUnsavedChanges).toBe(unsaved);

    const workspace = editor.workspace();
    expect(workspace.dataset.restoredPage).toBe('true');
    expect(workspace.dataset.unsaved).toBe(String(unsaved));
    expect(sessionCopy().unsavedChanges).toBe(unsaved);
    // A page brought back from a copy of it is not known to be its file's.
    expect(sessionCopy().definition).toEqual(editedPage);
    expect(editor.workspace().dataset.filePath).toBe('/home/ana/pages/harbour.folvaren');
    expect(editor.shell.setTitle).toHaveBeenLastCalledWith('Tornwel Folvaren - Harbour Walk');
  });

  // The shell keeps an object's members sorted, and its answers reach the
  // editor with objects whose members come in any order: here reversed.
  const reversedMembers = (value) =>
    value !== null && typeof value === 'object' && !Array.isArray(value)
      ? Object.fromEntries(
          Object.entries(value)
            .reverse()
            .map(([key, member]) => [key, reversedMembers(member)]),
        )
      : value;

  it("keeps the order of the page's actions and triggers", async () => {
    const scroll = (action) => ({ action, name: action, once: false, origin: 'h', type: 'scroll' });
    const page = {
      ...editedPage,
      actions: { 'action-2': { name: 'B', steps: [], target: 'm' }, 'action-1': { name: 'A', steps: [], target: 'm' } },
      triggers: { 'trigger-2': scroll('action-2'), 'trigger-10': scroll('action-1'), 'trigger-1': scroll('action-1') },
    };
    storeSession({ definition: page });
    editor = await start({
      answer: opensPages,
      overrides: {
        'shell.session.read': () =>
          reversedMembers({ copy: { revision: 3, state: sessionStorage.getItem(SESSION_KEY) }, earlierRun: false }),
      },
    });
    const [open] = editor.workers[0].postedOfType('open_definition');
    expect(Object.keys(open.request.actions)).toEqual(['action-2', 'action-1']);
    expect(Object.keys(open.request.triggers)).toEqual(['trigger-2', 'trigger-10', 'trigger-1']);
  });

  it('does not open the command-line page over a restored one', async () => {
    storeSession({ openOnStart: '/home/ana/other.folvaren' });
    editor = await start({ answer: opensPages, cliArgs: ['/home/ana/other.folvaren'] });
    expect(editor.calls).not.toContain('open_file');
    expect(editor.workers[0].postedOfType('open_definition')).toHaveLength(1);
  });

  it.each([
    ['with unsaved changes comes back over the command-line page', true],
    ['without unsaved changes gives way to the command-line page', false],
  ])('a copy left by a run that ended without the author leaving %s', async (_name, unsaved) => {
    storeSession({ unsavedChanges: unsaved });
    editor = await start({
      answer: opensPages,
      cliArgs: ['/home/ana/other.folvaren'],
      sessionCopy: { earlierRun: true },
    });
    expect(editor.workspace().dataset.restoredPage).toBe(String(unsaved));
    expect(editor.calls.includes('open_file')).toBe(!unsaved);
  });

  it.each([
    ['a list', '[1,2]'],
    ['a plain text', 'hello'],
  ])('ignores a session value that is %s', async (_name, value) => {
    sessionStorage.setItem(SESSION_KEY, value);
    editor = await start({ answer: opensPages });
    expect(editor.workspace().dataset.restoredPage).toBe('false');
    expect(editor.workers[0].postedOfType('open_definition')).toEqual([]);
  });
});

// A script of the page that never yields stops the editor too, in the task
// in which the preview takes the page's markup, and the shell then brings
// back only what the session copy holds: the copy holds each change of the
// model's answer before that task, with no drawing in between.
describe('the session copy of a change the preview is about to show', () => {
  const hostile = { type: 'centred', id: 'b2', content: '<img src="x:" onerror="while(1){}">' };
  const answerOf = (type, def, extras = {}) => ({
    ...extras,
    type,
    response: { changed: true, error: '', def, html: { head: {}, body: '<section></section>' }, target: 'body' },
  });
  const cases = [
    [
      'a page file opened, with its paths',
      () =>
        answerOf(
          'open_definition',
          { ...editedPage, blocks: [hostile] },
          {
            pagePaths: { currentFilePath: '/home/ana/pages/loop.folvaren', publishPath: null },
          },
        ),
      {
        currentFilePath: '/home/ana/pages/loop.folvaren',
        publishPath: null,
        unsavedChanges: false,
        pageFile: '/home/ana/pages/loop.folvaren',
      },
    ],
    [
      'a block added to a restored page with unsaved edits',
      () => answerOf('add_block', { ...editedPage, blocks: [...editedPage.blocks, hostile] }, {}),
      { currentFilePath: '/home/ana/pages/harbour.folvaren', unsavedChanges: true },
    ],
  ];
  it.each(cases)('%s', async (_name, answer, expected) => {
    storeSession({ unsavedChanges: true });
    editor = await start({ answer: opensPages });
    let copy;
    await act(async () => {
      for (const listener of editor.workers[0].listeners.message) listener({ data: answer() });
      copy = sessionCopy();
    });
    // The page opened from its file is named by it; an unsaved one is held.
    if (expected.pageFile) expect(copy.definition).toBeUndefined();
    else expect(copy.definition.blocks.at(-1)).toEqual(hostile);
    expect(copy).toMatchObject(expected);
    expect(editor.workspace().dataset.filePath).toBe(expected.currentFilePath);
  });

  it('holds the page again once it changes after an open, even to one the editor does not count as unsaved', async () => {
    storeSession({ unsavedChanges: true });
    editor = await start({ answer: opensPages });
    const pagePaths = { currentFilePath: '/home/ana/pages/harbour.folvaren', publishPath: null };
    const answer = (data) =>
      act(async () => {
        for (const listener of editor.workers[0].listeners.message) listener({ data });
      });
    await answer(answerOf('open_definition', editedPage, { pagePaths }));
    expect(sessionCopy()).toMatchObject({ pageFile: pagePaths.currentFilePath, unsavedChanges: false });
    // Its one block removed: a page as new, which asks nothing before it goes.
    const emptied = { ...editedPage, title: 'New Page', blocks: [] };
    await answer(answerOf('remove_block', emptied, { blockId: 'b1' }));
    expect(editor.workspace().dataset.unsaved).toBe('false');
    expect(sessionCopy()).toMatchObject({ definition: emptied, currentFilePath: pagePaths.currentFilePath });
    expect(Object.hasOwn(sessionCopy(), 'pageFile')).toBe(false);
  });
});

// A page without unsaved changes is its file's: the copy names the file, and
// the editor loaded again opens it again.
describe('a copy that names the page file', () => {
  const pagePath = '/home/ana/pages/harbour.folvaren';
  const publishPath = '/home/ana/site/harbour.html';
  beforeEach(() => {
    sessionStorage.setItem(
      SESSION_KEY,
      JSON.stringify({
        currentFilePath: pagePath,
        defVersion: '1.0',
        env: 'prod',
        openOnStart: '',
        publishPath,
        unsavedChanges: false,
        serverMapsCache: {},
        pageFile: pagePath,
      }),
    );
  });

  it('opens the file again over the command-line page, with the place it was published to', async () => {
    editor = await start({
      answer: opensPages,
      files: { [pagePath]: definitionToWrappedYaml(editedPage) },
      cliArgs: ['/home/ana/other.folvaren'],
    });
    await vi.waitFor(() => expect(editor.workspace().dataset.filePath).toBe(pagePath));
    expect(editor.workspace().dataset).toMatchObject({ restoredPage: 'true', unsaved: 'false', title: 'Harbour Walk' });
    const [open] = editor.workers[0].postedOfType('open_definition');
    expect(open.request.blocks).toEqual(editedPage.blocks);
    expect(open.pagePaths).toEqual({ currentFilePath: pagePath, publishPath });
    expect(editor.calls.filter((call) => call === 'open_file')).toHaveLength(1);
    expect(sessionCopy()).toMatchObject({ pageFile: pagePath, publishPath });
    expect(Object.hasOwn(sessionCopy(), 'definition')).toBe(false);
  });

  it('that cannot be read leaves the blank page, tied to no file', async () => {
    editor = await start({ answer: opensPages });
    await vi.waitFor(() =>
      expect(document.querySelector('[data-testid="notice"]')?.textContent).toMatch(/^Failed to open file: harbour/),
    );
    expect(editor.workspace().dataset).toMatchObject({ filePath: '', blockCount: '0', unsaved: 'false' });
    expect(editor.workers[0].postedOfType('open_definition')).toEqual([]);
  });
});

describe('a session copy that the shell cannot write', () => {
  it('is told in a notice, not only logged', async () => {
    storeSession({ unsavedChanges: true });
    editor = await start({
      answer: opensPages,
      overrides: {
        'shell.session.write': () => {
          throw 'No space left on device (os error 28)';
        },
      },
    });
    await act(async () => {});
    expect(document.querySelector('[data-testid="notice"]')?.textContent).toBe(
      'Your changes could not be copied for a restart (No space left on device (os error 28)); should the editor stop, they would be lost. Save the page to keep them.',
    );
  });
});
