// @vitest-environment jsdom
import { act, useEffect } from 'react';
import PropTypes from 'prop-types';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { render, settle } from '../testing/render.jsx';
import { memoryStorage } from '../testing/fixtures.js';
import { createStorage } from '../state/storage.js';
import { t } from '../i18n/translate.js';
import { ServerStore } from './ServerStore.js';
import { reportServersAtStart, useWebMapServers } from './useWebMapServers.js';
import { BoundServerDialog } from './BoundServerDialog.jsx';
import { EditorProviders, button, click, fakeBackend, typeInto } from './testProviders.jsx';

function Harness({ store, onSave, onReady }) {
  const [startupCheck, operations, dialogState, setOpen] = useWebMapServers(store);
  useEffect(() => {
    onReady({ startupCheck, operations, setOpen });
  }, [onReady, startupCheck, operations, setOpen]);
  return <BoundServerDialog openState={dialogState} t={t} store={store} onSave={onSave} />;
}

Harness.propTypes = { store: PropTypes.object.isRequired, onSave: PropTypes.func, onReady: PropTypes.func.isRequired };

let view;
async function setUp({ stored = {}, env = 'dev', overrides } = {}) {
  const raw = memoryStorage(stored);
  const store = new ServerStore(createStorage(raw));
  const onSave = vi.fn();
  let api;
  view = await render(
    <EditorProviders backend={fakeBackend(overrides)} env={env}>
      <Harness store={store} onSave={onSave} onReady={(value) => (api = value)} />
    </EditorProviders>,
  );
  await settle();
  return { store, onSave, api: () => api };
}

let debug;
beforeEach(() => {
  debug = vi.spyOn(console, 'debug').mockImplementation(() => {});
  vi.spyOn(console, 'warn').mockImplementation(() => {});
});
afterEach(async () => {
  await view?.unmount();
  view = undefined;
  vi.useRealTimers();
  vi.restoreAllMocks();
});

describe('useWebMapServers', () => {
  it.each([
    ['a new installation', {}, true, '[ServerStore] ✅ New install detected, updated Web Map servers'],
    [
      'known servers and no newer installation',
      { folvaren_servers_webmap: '[{"id":1,"name":"Main","url":"http://gis1"}]', folvaren_last_install: '1700000000' },
      false,
      '[ServerStore] ✅ Use existing Web Map servers',
    ],
    ['no servers and no newer installation', { folvaren_last_install: '1700000000' }, false, undefined],
  ])('start-up check with %s', async (_name, stored, expected, line) => {
    const { api } = await setUp({ stored });
    let answer;
    await act(async () => {
      answer = await api().startupCheck();
    });
    expect(answer).toBe(expected);
    if (line) expect(debug).toHaveBeenCalledWith(line);
    else expect(debug.mock.calls.map((call) => call[0])).toEqual([]);
  });

  it('the bound dialog stores the server with a normalised address, then hands it to onSave', async () => {
    // The dialog leaves after its closing transition: its timers run on a
    // clock the test moves, so a slow machine cannot outrun the check.
    vi.useFakeTimers({ shouldAdvanceTime: true });
    const { store, onSave, api } = await setUp();
    await act(async () => api().setOpen(true));
    await typeInto(document.querySelector('input[name="name"]'), 'Main');
    await typeInto(document.querySelector('input[name="url"]'), 'http://gis1/ ');
    await click(button('Save'));
    expect(store.getWebMapServers()).toEqual([{ name: 'Main', url: 'http://gis1', id: 1 }]);
    expect(onSave).toHaveBeenCalledWith({ name: 'Main', url: 'http://gis1' });
    await act(() => vi.advanceTimersByTimeAsync(1000));
    expect(document.querySelector('input[name="name"]')).toBeNull();
  });
});

describe('reportServersAtStart', () => {
  it.each([
    ['the check updated the servers', true, true, false],
    ['servers are stored', false, true, false],
    ['no server at all', false, false, true],
  ])('%s', async (_name, updated, hasServers, shown) => {
    const showError = vi.fn();
    await reportServersAtStart(
      async () => updated,
      () => hasServers,
      showError,
      t,
    );
    if (shown) expect(showError).toHaveBeenCalledWith('No Web Map server(s) available to embed maps');
    else expect(showError).not.toHaveBeenCalled();
  });
});
