import { describe, expect, it, vi } from 'vitest';
import { spyOnConsole } from './consoleSpies.js';
import { createStorage } from '../state/storage.js';
import { memoryStorage } from '../testing/fixtures.js';
import { LAST_INSTALL_KEY, SERVERS_KEY, ServerStore } from './ServerStore.js';

const INSTALLED = [
  { name: 'Main', url: 'http://gis1', region: 'north' },
  { name: 'Backup', url: 'http://gis2' },
];

function setUp(initial = {}) {
  const raw = memoryStorage(initial);
  const store = new ServerStore(createStorage(raw));
  return { raw, store, stored: () => JSON.parse(raw.getItem(SERVERS_KEY)) };
}

function backend({ config = { webmap: INSTALLED }, mtime = 1700000000 } = {}) {
  return {
    readInstallConfig: vi.fn(async () => (config instanceof Error ? Promise.reject(config) : config)),
    getInstallConfigModTime: vi.fn(async () => (mtime instanceof Error ? Promise.reject(mtime) : mtime)),
  };
}

const logged = spyOnConsole();

describe('ServerStore list operations', () => {
  it('reads a missing or damaged list as empty', () => {
    expect(setUp().store.getWebMapServers()).toEqual([]);
    expect(setUp({ [SERVERS_KEY]: '[not json' }).store.getWebMapServers()).toEqual([]);
    expect(setUp({ [SERVERS_KEY]: '{"id":1}' }).store.hasServers()).toBe(false);
  });

  it('numbers added servers, refuses duplicates silently and keeps given ids', () => {
    const { store, stored } = setUp();
    expect(store.addWebMapServer({ name: 'A', url: 'http://a' })).toBe(true);
    expect(store.addWebMapServer({ name: 'B', url: 'http://b', id: 7 })).toBe(true);
    expect(store.addWebMapServer({ name: 'C', url: 'http://c' })).toBe(true);
    expect(store.addWebMapServer({ name: 'A', url: 'http://a' })).toBe(false);
    expect(store.addWebMapServer({ name: 'A', url: 'http://a' }, false)).toBe(true);
    expect(stored().map((server) => server.id)).toEqual([1, 7, 8, 9]);
    expect(logged.warn).not.toHaveBeenCalled();
  });

  it('removes by id and warns about an unknown id', () => {
    const { store } = setUp({
      [SERVERS_KEY]: JSON.stringify([
        { id: 1, name: 'A' },
        { id: 2, name: 'B' },
      ]),
    });
    expect(store.removeWebMapServer(3)).toBe(false);
    expect(logged.warn).toHaveBeenCalledWith('No server found in local storage with ID:', 3);
    expect(store.removeWebMapServer(1)).toBe(true);
    expect(store.getWebMapServers()).toEqual([{ id: 2, name: 'B' }]);
  });

  it('reports every write to the change callbacks until they are removed', () => {
    const { store } = setUp();
    const seen = [];
    const stop = store.onServersChanged((servers) => seen.push(servers.length));
    store.addWebMapServer({ name: 'A', url: 'http://a' });
    store.addWebMapServer({ name: 'A', url: 'http://a' });
    store.clearServers();
    stop();
    store.addWebMapServer({ name: 'B', url: 'http://b' });
    expect(seen).toEqual([1, 0]);
  });

  it('answers false and logs when local storage refuses the write', () => {
    const raw = memoryStorage();
    raw.setItem = () => {
      throw new Error('QuotaExceededError');
    };
    const store = new ServerStore(createStorage(raw));
    const changed = vi.fn();
    store.onServersChanged(changed);
    expect(store.addWebMapServer({ name: 'A', url: 'http://a' })).toBe(false);
    expect(changed).not.toHaveBeenCalled();
    expect(logged.error).toHaveBeenCalledWith('Failed to store Web Map servers:', expect.any(Error));
  });
});

describe('ServerStore.syncInstallConfigServers', () => {
  it('takes over only the installer first server on the first start', async () => {
    const { store, raw, stored } = setUp();
    expect(await store.syncInstallConfigServers(backend())).toBe(true);
    expect(stored()).toEqual([{ name: 'Main', url: 'http://gis1', region: 'north', id: 1 }]);
    expect(raw.getItem(LAST_INSTALL_KEY)).toBe('1700000000');
  });

  it('changes nothing on a later start with the same file time', async () => {
    const { store, raw } = setUp();
    await store.syncInstallConfigServers(backend());
    store.addWebMapServer({ name: 'Mine', url: 'http://mine' });
    const before = raw.getItem(SERVERS_KEY);
    expect(await store.syncInstallConfigServers(backend())).toBe(false);
    expect(raw.getItem(SERVERS_KEY)).toBe(before);
  });

  it('moves a server of the same name to the front with the new address when the file is newer', async () => {
    const { store, stored } = setUp({
      [SERVERS_KEY]: JSON.stringify([
        { id: 1, name: 'Mine', url: 'http://mine' },
        { id: 2, name: 'Main', url: 'http://old' },
      ]),
      [LAST_INSTALL_KEY]: '1600000000',
    });
    expect(await store.syncInstallConfigServers(backend())).toBe(true);
    expect(stored()).toEqual([
      { name: 'Main', url: 'http://gis1', region: 'north', id: 2 },
      { id: 1, name: 'Mine', url: 'http://mine' },
    ]);
  });

  it.each([
    ['no installer servers', { config: { webmap: [] } }, 'warn', ['No installer config servers found']],
    ['an installer file without a list', { config: {} }, 'warn', ['No installer config servers found']],
    ['no installer file time', { mtime: 0 }, null, null],
    [
      'an unreadable installer file',
      { config: new Error('parse') },
      'error',
      ['Install config check failed:', expect.any(Error)],
    ],
  ])('answers false with %s', async (_name, options, channel, expected) => {
    const { store, raw } = setUp();
    const fake = backend(options);
    expect(await store.syncInstallConfigServers(fake)).toBe(false);
    expect(raw.getItem(SERVERS_KEY)).toBeNull();
    expect(raw.getItem(LAST_INSTALL_KEY)).toBeNull();
    if (channel === 'warn') expect(logged.warn).toHaveBeenCalledWith(...expected);
    if (channel === 'error') expect(logged.error).toHaveBeenCalledWith(...expected);
  });

  it('logs a failing file time as a failed check', async () => {
    const { store } = setUp();
    const fake = backend();
    fake.getInstallConfigModTime.mockRejectedValue('Failed to get modification time: other error');
    await store.syncInstallConfigServers(fake);
    expect(logged.error).toHaveBeenCalledWith(
      'Install config check failed:',
      'Failed to get modification time: other error',
    );
  });
});

describe('ServerStore.restoreInstallConfigServers', () => {
  it('replaces the whole list by the installer entries numbered 1, 2, ...', async () => {
    const { store, stored } = setUp({ [SERVERS_KEY]: JSON.stringify([{ id: 8, name: 'Mine', url: 'http://mine' }]) });
    const changed = vi.fn();
    store.onServersChanged(changed);
    expect(await store.restoreInstallConfigServers(backend())).toBe(true);
    expect(stored()).toEqual([
      { name: 'Main', url: 'http://gis1', region: 'north', id: 1 },
      { name: 'Backup', url: 'http://gis2', id: 2 },
    ]);
    expect(changed).toHaveBeenCalledTimes(1);
  });

  it('keeps the list when the installer has no servers or cannot be read', async () => {
    const { store, stored } = setUp({ [SERVERS_KEY]: JSON.stringify([{ id: 8, name: 'Mine', url: 'http://mine' }]) });
    expect(await store.restoreInstallConfigServers(backend({ config: { webmap: [] } }))).toBe(false);
    expect(logged.warn).toHaveBeenCalledWith('No installer config servers found');
    expect(await store.restoreInstallConfigServers(backend({ config: new Error('gone') }))).toBe(false);
    expect(logged.error).toHaveBeenCalledWith('Failed to load install config servers:', expect.any(Error));
    expect(stored()).toEqual([{ id: 8, name: 'Mine', url: 'http://mine' }]);
  });
});
