// @vitest-environment jsdom
import { act, useEffect } from 'react';
import PropTypes from 'prop-types';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { render, settle } from '../testing/render.jsx';
import { memoryStorage } from '../testing/fixtures.js';
import { createStorage } from '../state/storage.js';
import { t } from '../i18n/translate.js';
import { ServerStore } from './ServerStore.js';
import { useSettingsDialog } from './useSettingsDialog.js';
import { BoundSettingsDialog } from './BoundSettingsDialog.jsx';
import { EditorProviders, button, click, fakeBackend, typeInto } from './testProviders.jsx';

function Harness({ store, setTheme, openConfirm, onReady }) {
  const { openSettings, settingsState } = useSettingsDialog();
  useEffect(() => {
    onReady(openSettings);
  }, [onReady, openSettings]);
  return (
    <BoundSettingsDialog
      openState={settingsState}
      t={t}
      setTheme={setTheme}
      userTheme="system"
      openConfirm={openConfirm}
      store={store}
    />
  );
}

Harness.propTypes = {
  store: PropTypes.object.isRequired,
  setTheme: PropTypes.func.isRequired,
  openConfirm: PropTypes.func.isRequired,
  onReady: PropTypes.func.isRequired,
};

// The hosts sync is debounced and dialogs leave after a transition: their
// timers run on a clock the test moves, so a slow machine cannot outrun a check.
const wait = (ms) => act(() => vi.advanceTimersByTimeAsync(ms));
const dialogText = () => [...document.querySelectorAll('[role="dialog"]')].map((node) => node.textContent).join('|');
const serverNames = () =>
  [...document.querySelectorAll('[data-server-id] .MuiListItemText-primary')].map((node) => node.textContent);

let view;
async function openSettingsWith({ servers = [], overrides = {} } = {}) {
  const raw = memoryStorage({ folvaren_servers_webmap: JSON.stringify(servers) });
  const store = new ServerStore(createStorage(raw));
  const backend = fakeBackend(overrides);
  const setTheme = vi.fn();
  const openConfirm = vi.fn();
  let openSettings;
  view = await render(
    <EditorProviders backend={backend}>
      <Harness store={store} setTheme={setTheme} openConfirm={openConfirm} onReady={(open) => (openSettings = open)} />
    </EditorProviders>,
  );
  await act(async () => openSettings());
  await settle();
  return { store, backend, setTheme, openConfirm, raw };
}

beforeEach(() => {
  vi.useFakeTimers({ shouldAdvanceTime: true });
  sessionStorage.clear();
  vi.spyOn(console, 'warn').mockImplementation(() => {});
});
afterEach(async () => {
  await view?.unmount();
  view = undefined;
  vi.useRealTimers();
  vi.restoreAllMocks();
});

describe('Settings dialog', () => {
  it('shows the version, the empty list and an enabled restore button', async () => {
    await openSettingsWith();
    expect(dialogText()).toContain('Settings');
    expect(dialogText()).toContain('KVX WebMap servers');
    expect(dialogText()).toContain('No servers configured');
    expect(document.querySelector('[data-testid="settings-version"]').textContent).toBe('Version: 0.1.0');
    expect(button('Restore default server').disabled).toBe(false);
  });

  it('disables restore when the installer lists no servers', async () => {
    await openSettingsWith({ overrides: { read_install_config: () => ({ webmap: [] }) } });
    expect(button('No default servers found').disabled).toBe(true);
  });

  it('adds a server through the server dialog and syncs the allowed hosts once', async () => {
    const { backend, raw } = await openSettingsWith({ servers: [{ id: 1, name: 'Main', url: 'http://gis1' }] });
    await wait(350);
    backend.invoke.mockClear();

    await click(button('Add Server'));
    expect(dialogText()).toContain('Add server');
    expect(button('Save').disabled).toBe(true);
    const [name, url] = document.querySelectorAll('input[name="name"], input[name="url"]');
    await typeInto(name, 'Second');
    await typeInto(url, '  http://GIS2:8080/ ');
    expect(dialogText()).toContain('New hostnames require Folvaren to be restarted');
    await click(button('Save'));

    expect(serverNames()).toEqual(['Main', 'Second']);
    expect(JSON.parse(raw.getItem('folvaren_servers_webmap'))[1]).toEqual({
      name: 'Second',
      url: 'http://GIS2:8080',
      id: 2,
    });
    await wait(350);
    const updates = backend.invoke.mock.calls.filter(([cmd]) => cmd === 'update_csp_hosts');
    expect(updates).toEqual([['update_csp_hosts', { urls: ['http://gis1', 'http://GIS2:8080'] }]]);
  });

  it.each([
    ['text that is no address', 'not a url at all'],
    ['another scheme', 'ftp://gis2/maps'],
    ['a scheme without a host', 'http://'],
  ])('refuses %s with a message in the dialog', async (_name, typed) => {
    await openSettingsWith();
    await click(button('Add Server'));
    const [name, url] = document.querySelectorAll('input[name="name"], input[name="url"]');
    await typeInto(name, 'Second');
    await typeInto(url, typed);
    expect(dialogText()).toContain('Enter a web address starting with http:// or https:// and a host name');
    expect(dialogText()).not.toContain('New hostnames require Folvaren to be restarted');
    expect(button('Save').disabled).toBe(true);
    await typeInto(url, 'HTTPS://gis2');
    expect(dialogText()).not.toContain('Enter a web address');
    expect(button('Save').disabled).toBe(false);
  });

  it('moves an edited server to the end of the list, keeping its id', async () => {
    const { store } = await openSettingsWith({
      servers: [
        { id: 1, name: 'Main', url: 'http://gis1' },
        { id: 2, name: 'Other', url: 'http://gis2' },
      ],
    });
    await click(document.querySelector('[data-server-id="1"] button[aria-label="Edit"]'));
    expect(dialogText()).toContain('Edit server');
    await typeInto(document.querySelector('input[name="name"]'), 'Main renamed');
    await click(button('Save'));
    expect(store.getWebMapServers()).toEqual([
      { id: 2, name: 'Other', url: 'http://gis2' },
      { id: 1, name: 'Main renamed', url: 'http://gis1' },
    ]);
  });

  it('asks before deleting and restoring', async () => {
    const { store, openConfirm } = await openSettingsWith({ servers: [{ id: 3, name: 'Mine', url: 'http://mine' }] });
    await click(document.querySelector('[data-server-id="3"] button[aria-label="Delete"]'));
    const deletion = openConfirm.mock.calls[0][0];
    expect(deletion).toMatchObject({
      title: 'Delete Web Map Server',
      message: 'Are you sure you want to delete server "Mine"?',
      defaultAction: 'cancel',
    });
    await act(async () => deletion.onConfirm());
    expect(serverNames()).toEqual([]);

    await click(button('Restore default server'));
    const restore = openConfirm.mock.calls[1][0];
    expect(restore).toMatchObject({
      title: 'Restore Default Servers',
      message: 'Are you sure you want to restore the default servers?',
    });
    await act(async () => restore.onConfirm());
    expect(serverNames()).toEqual(['Main']);
    expect(store.getWebMapServers()).toEqual([{ name: 'Main', url: 'http://gis1', id: 1 }]);
  });

  it('applies a changed theme when closed, but not on a click beside the dialog', async () => {
    const { setTheme } = await openSettingsWith();
    const chooseTheme = async (value) => {
      await act(async () => {
        document
          .querySelector('[role="combobox"]')
          .dispatchEvent(new MouseEvent('mousedown', { bubbles: true, button: 0 }));
      });
      await click(document.querySelector(`[role="option"][data-value="${value}"]`));
    };
    await chooseTheme('dark');
    await click(document.querySelector('[role="presentation"] .MuiBackdrop-root'));
    expect(setTheme).not.toHaveBeenCalled();
    expect(dialogText()).toContain('Settings');

    await click(button('Close'));
    expect(setTheme).toHaveBeenCalledWith('dark');
  });
});
