// @vitest-environment jsdom
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { parse } from 'yaml';
import { startApp } from './startApp.jsx';
import { fakeShell } from '../testing/fakeShell.js';
import { configDocument } from '../testing/fixtures.js';
import { MODULE_URL, editorPerTest } from '../testing/startEditor.jsx';
import { prestartOnFakes } from '../testing/fakeWorker.js';
import { opensPages } from '../testing/modelAnswers.js';
import { startModelEarly } from './startModelEarly.js';
import { blockTypeRegistry } from '../../blocks/registry.js';

const start = editorPerTest({ beforeEach, afterEach, vi });
let editor;

describe('startApp', () => {
  it('asks for the command line, configuration and locale first, then reaches a ready model', async () => {
    editor = await start();
    const { calls, shell, workers } = editor;
    expect(calls.slice(0, 3).sort()).toEqual(['get_cli_args', 'get_system_locale', 'load_config']);
    expect(workers).toHaveLength(1);
    expect(workers[0].url).toBe('folvaren://localhost/bundle.model.js');

    const [init, templates, ...rest] = workers[0].posted;
    expect(init.type).toBe('init_msg_handlers');
    expect(init.request).toMatchObject({ docVersion: '1.0', isDev: false, blockType: { webmap: 'webmap91' } });
    expect(init.request.mimeTypes.ogv).toBe('video/ogg');
    expect(templates.type).toBe('templates');
    expect(Object.keys(templates.request)).toHaveLength(12);
    expect(templates.request['two-column']).toBe('{{!-- two-column --}}');
    expect(rest.filter((m) => m.type === 'templates')).toEqual([]);
    expect(calls.filter((c) => c === 'open_template')).toHaveLength(24);

    expect(editor.workspace().dataset.modelReady).toBe('true');
    expect(editor.workspace().dataset.unsaved).toBe('false');
    expect(shell.setTitle).toHaveBeenLastCalledWith('Tornwel Folvaren - New Page');
    expect(calls).not.toContain('open_file');
    expect(workers[0].postedOfType('open_definition')).toEqual([]);
  });

  it('writes the code editor text of the blank page when the code editor is on', async () => {
    const config = configDocument();
    config.featureFlags.codeEditor.prod = true;
    const { shell } = fakeShell({ overrides: { load_config: () => config } });
    const render = vi.fn();
    await startApp({ shell, rootElement: document.createElement('div'), moduleUrl: MODULE_URL, render });
    const { initialState } = render.mock.calls[0][1].props;
    expect(parse(initialState.code)).toEqual({ page: initialState.definition });
  });

  it.each([
    ['en_GB', 'en-GB'],
    ['zh_Hant_TW', 'zh-Hant_TW'],
    ['fr-FR', 'fr-FR'],
  ])('turns the locale %s into %s for the blank page', async (locale, expected) => {
    const { shell } = fakeShell({ locale });
    const render = vi.fn();
    await startApp({ shell, rootElement: document.createElement('div'), moduleUrl: MODULE_URL, render });
    const { initialState } = render.mock.calls[0][1].props;
    expect(initialState.definition).toEqual({
      version: '1.0',
      locale: expected,
      theme: 'default',
      title: 'New Page',
      blocks: [],
    });
    // The shipped configuration has the code editor off: no text is written.
    expect(initialState.code).toBe('');
    expect(initialState).toMatchObject({
      currentFilePath: '',
      publishPath: '',
      openOnStart: '',
      env: 'prod',
      unsavedChanges: false,
    });
  });

  it('opens a valid page from the command line once the model is ready', async () => {
    const path = '/home/ana/pages/story.folvaren';
    editor = await start({
      cliArgs: [path, '--ignored'],
      files: { [path]: 'title: My Story\nblocks:\n  - type: header\n    filepath: story_media/logo.png\n' },
      answer: opensPages,
    });
    const [open] = editor.workers[0].postedOfType('open_definition');
    const def = open.request;
    expect(def.title).toBe('My Story');
    expect(def.blocks[0].filepath).toBe('/home/ana/pages/story_media/logo.png');
    expect(editor.shell.setTitle).toHaveBeenCalledWith('Tornwel Folvaren - My Story');
    expect(editor.workspace().dataset.filePath).toBe(path);
  });

  it('logs a command-line page that cannot be read and stays on the blank page', async () => {
    editor = await start({ cliArgs: ['/home/ana/gone.folvaren'] });
    expect(console.error).toHaveBeenCalledWith('Failed to open definition', 'No such file or directory (os error 2)');
    expect(editor.workers[0].postedOfType('open_definition')).toEqual([]);
  });

  it('tells the user when the command-line page cannot be opened', async () => {
    const path = '/home/ana/pages/broken.folvaren';
    editor = await start({ cliArgs: [path], files: { [path]: 'title: [unclosed\n' } });
    expect(document.querySelector('[data-testid="notice"]')?.textContent).toContain('Failed to open file');
    expect(editor.workers[0].postedOfType('open_definition')).toEqual([]);
    expect(editor.workspace().dataset.filePath).toBe('');
  });

  it('logs and ignores an invalid first argument', async () => {
    editor = await start({ cliArgs: ['story.folvaren'] });
    expect(console.error).toHaveBeenCalledWith('Invalid file parameter specified as first arg:', 'story.folvaren');
    expect(editor.calls).not.toContain('open_file');
    expect(editor.workspace().dataset.modelReady).toBe('true');
  });

  it('replaces the page with the failure when a start-up command fails', async () => {
    editor = await start({
      overrides: {
        load_config: () => {
          throw 'JSON error: bad document';
        },
      },
    });
    expect(editor.root.textContent).toBe('Error starting app: JSON error: bad document');
    expect(console.error).toHaveBeenCalledWith('Error starting app:', 'JSON error: bad document');
    expect(editor.workers).toHaveLength(0);
  });
});

// The entry's early start of the model, as main.jsx runs it, against a fake
// shell; `configAnswer` may be held back to let the editor draw first.
function entryStart(configAnswer) {
  const { prestarted, workers } = prestartOnFakes(MODULE_URL);
  const { shell } = fakeShell();
  const early = startModelEarly(
    prestarted,
    configAnswer ?? shell.invoke('load_config'),
    (name) => shell.invoke('open_template', { name }),
    blockTypeRegistry,
  );
  return { prestarted, workers, early };
}

const STARTING = new Set(['init_msg_handlers', 'templates']);
const startMessages = (worker) => worker.posted.map((message) => message.type).filter((type) => STARTING.has(type));

describe('startApp with the model started by the entry', () => {
  it('takes over the ready model without sending its init or templates again', async () => {
    const { prestarted, workers, early } = entryStart();
    await early;
    editor = await start({ prestarted });
    expect(workers).toHaveLength(1);
    expect(startMessages(workers[0])).toEqual(['init_msg_handlers', 'templates']);
    expect(editor.workspace().dataset.modelReady).toBe('true');
    expect(editor.workspace().dataset.templateCount).toBe('12');
    // The editor's own fetch found the set it already had: one round only.
    expect(editor.calls.filter((c) => c === 'open_template')).toHaveLength(12);
  });

  it('fetches the templates again when the configuration names other block types', async () => {
    const { prestarted } = prestartOnFakes(MODULE_URL);
    const { shell, calls } = fakeShell();
    const openTemplate = (name) => shell.invoke('open_template', { name });
    const config = { ...(await shell.invoke('load_config')) };
    config.blocks = { ...config.blocks, footer: 'footer-2' };
    await startModelEarly(prestarted, Promise.resolve(config), openTemplate, blockTypeRegistry);
    const sent = prestarted.templatesSent(prestarted.heldWorker('folvaren://localhost/bundle.model.js'));
    expect(sent['footer-2']).toBe('{{!-- footer-2 --}}');
    expect(sent.footer).toBeUndefined();
    expect(calls.filter((c) => c === 'open_template')).toHaveLength(24);
  });

  it('starts the model itself when the entry has not by the time it draws', async () => {
    let giveConfig;
    const { prestarted, workers, early } = entryStart(new Promise((resolve) => (giveConfig = resolve)));
    editor = await start({ prestarted });
    giveConfig(fakeShell().shell.invoke('load_config'));
    await early;
    expect(workers).toHaveLength(1);
    expect(startMessages(workers[0])).toEqual(['init_msg_handlers', 'templates']);
    expect(editor.workspace().dataset.modelReady).toBe('true');
  });
});
