// @vitest-environment jsdom
import { afterEach, describe, expect, it, vi } from 'vitest';
import PropTypes from 'prop-types';
import { act } from 'react';
import { render } from '../testing/render.jsx';
import { BLOCK_TYPES, configDocument, recordingSessionCopy } from '../testing/fixtures.js';
import { DebugProvider } from '../debug/DebugProvider.jsx';
import { AppStateProvider, useAppState } from './AppStateProvider.jsx';
import { createInitialState } from './initialState.js';

afterEach(() => vi.restoreAllMocks());

function Capture({ into }) {
  into.current = useAppState();
  return null;
}
Capture.propTypes = { into: PropTypes.object.isRequired };

async function mount(options) {
  const state = { current: null };
  const { sessionCopy, writes } = recordingSessionCopy(options);
  const view = await render(
    <DebugProvider env="prod">
      <AppStateProvider
        blockTypes={BLOCK_TYPES}
        initialState={createInitialState(configDocument(), 'en-GB')}
        sessionCopy={sessionCopy}
      >
        <Capture into={state} />
      </AppStateProvider>
    </DebugProvider>,
  );
  return { state, view, writes };
}

const withMedia = {
  title: 'Story',
  blocks: [{ type: 'header', id: 'h', filepath: '/m/logo.png', src: 'data:image/png;base64,AAAA' }],
};

describe('AppStateProvider', () => {
  it('stores definitions without media sources and skips writing an equal one', async () => {
    const { state, view, writes } = await mount();
    await act(async () => state.current.setDefinition(withMedia));
    expect(state.current.localDef.blocks[0]).toEqual({ type: 'header', id: 'h', filepath: '/m/logo.png' });
    expect(writes.at(-1).definition.blocks[0].src).toBeUndefined();
    await act(async () => state.current.setDefinition(withMedia));
    expect(writes).toHaveLength(1);
    await view.unmount();
  });

  it('writes the changes of one turn once, after they are drawn, as of the last change that is kept', async () => {
    const { state, view, writes } = await mount();
    await act(async () => {
      state.current.setDefinition(withMedia);
      state.current.updateDef({ ...withMedia, title: 'Story, edited' });
      state.current.setUnsavedChanges(false);
      expect(writes).toHaveLength(0);
    });
    expect(writes).toHaveLength(1);
    expect(writes[0]).toMatchObject({ definition: { title: 'Story, edited' }, unsavedChanges: true });
    await view.unmount();
  });

  it('sets the unsaved flag with updateDef and clears it with loadDefFile, writing each', async () => {
    const { state, view, writes } = await mount();
    await act(async () => state.current.updateDef(withMedia));
    expect(state.current.unsavedChanges).toBe(true);
    expect(writes.at(-1).unsavedChanges).toBe(true);
    await act(async () => state.current.loadDefFile(withMedia));
    expect(state.current.unsavedChanges).toBe(false);
    expect(writes.at(-1).unsavedChanges).toBe(false);
    await view.unmount();
  });

  it('keeps map lists per server out of the session copy', async () => {
    const { state, view, writes } = await mount();
    expect(state.current.getMapsCache('https://maps.example.org')).toEqual([]);
    await act(async () => state.current.setMapsCache('https://maps.example.org', [{ name: 'Base' }]));
    expect(state.current.getMapsCache('https://maps.example.org')).toEqual([{ name: 'Base' }]);
    await act(async () => state.current.setFilePath('/p/a.folvaren'));
    expect(writes.at(-1).serverMapsCache).toEqual({});
    await act(async () => state.current.clearMapsCache());
    expect(state.current.getMapsCache('https://maps.example.org')).toEqual([]);
    await view.unmount();
  });

  it('tells of a session copy that cannot be written, once until one is written again, and keeps the change', async () => {
    const error = vi.spyOn(console, 'error').mockImplementation(() => {});
    const { state, view } = await mount({ fail: true });
    const told = vi.fn();
    state.current.sessionCopy.onWriteFailed(told);
    await act(async () => state.current.setFilePath('/p/a.folvaren'));
    await act(async () => state.current.setFilePath('/p/b.folvaren'));
    expect(state.current.currentFilePath).toBe('/p/b.folvaren');
    expect(error).toHaveBeenCalledWith('[AppState] Failed to store state:', expect.any(Error));
    expect(told).toHaveBeenCalledTimes(1);
    expect(told.mock.calls[0][0].message).toBe('No space left on device (os error 28)');
    // A listener that comes later hears of the failure at once.
    const later = vi.fn();
    state.current.sessionCopy.onWriteFailed(later);
    expect(later).toHaveBeenCalledTimes(1);
    await view.unmount();
  });
});
