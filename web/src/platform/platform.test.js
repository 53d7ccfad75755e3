import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';

import { getName, getVersion } from './app.js';
import { ask, confirm, message, open, save } from './dialog.js';
import { emit, listen } from './event.js';
import { invoke } from './invoke.js';
import { openPath, openUrl, revealItemInDir } from './opener.js';
import { load } from './store.js';
import { close, setTitle } from './window.js';

describe('platform modules', () => {
  let bridge;
  beforeEach(() => {
    bridge = { invoke: vi.fn(() => Promise.resolve(null)), listen: vi.fn(() => () => {}) };
    globalThis.window = { __FOLVAREN_IPC__: bridge };
  });
  afterEach(() => {
    delete globalThis.window;
  });

  it('map each call to its native name and arguments', async () => {
    const filters = [{ name: 'Page', extensions: ['folvaren'] }];
    const calls = [
      [() => invoke('load_config'), 'load_config', {}],
      [() => open({ title: 'Open', filters }), 'shell.dialog.open', { title: 'Open', filters }],
      [() => save({ defaultPath: '/tmp/a.folvaren' }), 'shell.dialog.save', { defaultPath: '/tmp/a.folvaren' }],
      [
        () => message('Done', { title: 'T', kind: 'info' }),
        'shell.dialog.message',
        { message: 'Done', title: 'T', kind: 'info' },
      ],
      [() => ask('Sure?', 'Title'), 'shell.dialog.ask', { message: 'Sure?', title: 'Title', kind: undefined }],
      [() => confirm('Go?'), 'shell.dialog.confirm', { message: 'Go?', title: undefined, kind: undefined }],
      [() => openUrl('https://example.org'), 'shell.opener.open_url', { url: 'https://example.org' }],
      [() => openPath('/home/a/x.png'), 'shell.opener.open_path', { path: '/home/a/x.png' }],
      [() => revealItemInDir('/home/a/x.png'), 'shell.opener.reveal_item_in_dir', { path: '/home/a/x.png' }],
      [() => setTitle('Page - Tornwel Folvaren'), 'shell.window.set_title', { title: 'Page - Tornwel Folvaren' }],
      [() => close(), 'shell.window.request_close', {}],
      [() => getVersion(), 'shell.app.version', {}],
      [() => getName(), 'shell.app.name', {}],
      [() => emit('probe', { a: 1 }), 'shell.event.emit', { event: 'probe', payload: { a: 1 } }],
    ];
    for (const [call, cmd, args] of calls) {
      bridge.invoke.mockClear();
      await call();
      expect(bridge.invoke).toHaveBeenCalledWith(cmd, args);
    }
  });

  it('opens a store by file name and addresses every operation to it', async () => {
    const store = await load('settings.bin');
    expect(bridge.invoke).toHaveBeenCalledWith('shell.store.load', { path: 'settings.bin' });
    await store.set('recent', ['a']);
    await store.get('recent');
    await store.save();
    expect(bridge.invoke.mock.calls.slice(1)).toEqual([
      ['shell.store.set', { path: 'settings.bin', key: 'recent', value: ['a'] }],
      ['shell.store.get', { path: 'settings.bin', key: 'recent' }],
      ['shell.store.save', { path: 'settings.bin' }],
    ]);
  });

  it('passes listeners through and returns the unlisten function', () => {
    const unlisten = () => {};
    bridge.listen.mockReturnValue(unlisten);
    const handler = () => {};
    expect(listen('app-exit-requested', handler)).toBe(unlisten);
    expect(bridge.listen).toHaveBeenCalledWith('app-exit-requested', handler);
  });

  it.each([
    [
      'a failure text of the native side',
      () => Promise.reject('Command not allowed: shell.fs.read_file'),
      'Command not allowed: shell.fs.read_file',
    ],
    ['an Error', () => Promise.reject(new Error('IPC message refused')), 'IPC message refused'],
  ])('rejects with an Error carrying %s', async (_name, answer, text) => {
    bridge.invoke.mockImplementation(answer);
    const failure = await invoke('shell.fs.read_file', { path: '/etc/passwd' }).catch((error) => error);
    expect(failure).toBeInstanceOf(Error);
    expect(failure.message).toBe(text);
  });

  it('rejects with an Error outside the application window', async () => {
    delete globalThis.window;
    await expect(invoke('load_config')).rejects.toThrow(new Error('The native bridge is not available in this page'));
  });
});
