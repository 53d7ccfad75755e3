// @vitest-environment jsdom
import { afterEach, describe, expect, it, vi } from 'vitest';
import PropTypes from 'prop-types';
import { act } from 'react';
import { render } from '../testing/render.jsx';
import { BLOCK_TYPES, configDocument, memoryStorage } from '../testing/fixtures.js';
import { DebugProvider } from '../debug/DebugProvider.jsx';
import { AppStateProvider, useAppState } from './AppStateProvider.jsx';
import { createInitialState } from './initialState.js';
import { SESSION_KEY } from './sessionState.js';

afterEach(() => vi.restoreAllMocks());

function Capture({ into }) {
  into.current = useAppState();
  return null;
}
Capture.propTypes = { into: PropTypes.object.isRequired };

async function mount(storage) {
  const state = { current: null };
  const view = await render(
    <DebugProvider env="prod">
      <AppStateProvider
        blockTypes={BLOCK_TYPES}
        initialState={createInitialState(configDocument(), 'en-GB')}
        readMedia={async () => 'AAAA'}
        storage={storage}
      >
        <Capture into={state} />
      </AppStateProvider>
    </DebugProvider>,
  );
  return { state, view };
}

const withMedia = {
  title: 'Story',
  blocks: [{ type: 'header', id: 'h', filepath: '/m/logo.png', src: 'data:image/png;base64,AAAA' }],
};

describe('AppStateProvider', () => {
  it('stores definitions without media sources and skips writing an equal one', async () => {
    const storage = memoryStorage();
    const setItem = vi.spyOn(storage, 'setItem');
    const { state, view } = await mount(storage);
    await act(async () => state.current.setDefinition(withMedia));
    expect(state.current.localDef.blocks[0]).toEqual({ type: 'header', id: 'h', filepath: '/m/logo.png' });
    expect(JSON.parse(storage.getItem(SESSION_KEY)).definition.blocks[0].src).toBeUndefined();
    await act(async () => state.current.setDefinition(withMedia));
    expect(setItem).toHaveBeenCalledTimes(1);
    await view.unmount();
  });

  it('writes the changes of one turn once, after they are drawn, as of the last change that is kept', async () => {
    const storage = memoryStorage();
    const setItem = vi.spyOn(storage, 'setItem');
    const { state, view } = await mount(storage);
    await act(async () => {
      state.current.setDefinition(withMedia);
      state.current.updateDef({ ...withMedia, title: 'Story, edited' });
      state.current.setUnsavedChanges(false);
      expect(setItem).not.toHaveBeenCalled();
    });
    expect(setItem).toHaveBeenCalledTimes(1);
    expect(JSON.parse(storage.getItem(SESSION_KEY))).toMatchObject({
      definition: { title: 'Story, edited' },
      unsavedChanges: true,
    });
    await view.unmount();
  });

  it('sets the unsaved flag with updateDef and clears it with loadDefFile, writing each', async () => {
    const storage = memoryStorage();
    const { state, view } = await mount(storage);
    await act(async () => state.current.updateDef(withMedia));
    expect(state.current.unsavedChanges).toBe(true);
    expect(JSON.parse(storage.getItem(SESSION_KEY)).unsavedChanges).toBe(true);
    await act(async () => state.current.loadDefFile(withMedia));
    expect(state.current.unsavedChanges).toBe(false);
    expect(JSON.parse(storage.getItem(SESSION_KEY)).unsavedChanges).toBe(false);
    await view.unmount();
  });

  it('keeps map lists per server out of the session copy', async () => {
    const storage = memoryStorage();
    const { state, view } = await mount(storage);
    expect(state.current.getMapsCache('https://maps.example.org')).toEqual([]);
    await act(async () => state.current.setMapsCache('https://maps.example.org', [{ name: 'Base' }]));
    expect(state.current.getMapsCache('https://maps.example.org')).toEqual([{ name: 'Base' }]);
    await act(async () => state.current.setFilePath('/p/a.folvaren'));
    expect(JSON.parse(storage.getItem(SESSION_KEY)).serverMapsCache).toEqual({});
    await act(async () => state.current.clearMapsCache());
    expect(state.current.getMapsCache('https://maps.example.org')).toEqual([]);
    await view.unmount();
  });

  it('logs a session copy that cannot be written and keeps the change', async () => {
    const error = vi.spyOn(console, 'error').mockImplementation(() => {});
    const { state, view } = await mount(memoryStorage({}, { failWrites: true }));
    await act(async () => state.current.setFilePath('/p/a.folvaren'));
    expect(state.current.currentFilePath).toBe('/p/a.folvaren');
    expect(error).toHaveBeenCalledWith('[AppState] Failed to store state:', expect.any(Error));
    await view.unmount();
  });
});
