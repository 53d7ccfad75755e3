// @vitest-environment jsdom
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { parse } from 'yaml';
import { startApp } from './startApp.jsx';
import { fakeShell } from '../testing/fakeShell.js';
import { MODULE_URL, editorPerTest } from '../testing/startEditor.jsx';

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
    expect(parse(initialState.code)).toEqual({ page: initialState.definition });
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
