// @vitest-environment jsdom
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import PropTypes from 'prop-types';
import { render, settle } from '../testing/render.jsx';
import { BLOCK_TYPES, configDocument, recordingSessionCopy } from '../testing/fixtures.js';
import { DebugProvider } from '../debug/DebugProvider.jsx';
import { BackendProvider } from '../backend/BackendProvider.jsx';
import { AppStateProvider, useAppState } from '../state/AppStateProvider.jsx';
import { MessageBrokerProvider } from '../messaging/MessageBrokerProvider.jsx';
import { createInitialState } from '../state/initialState.js';
import { MediaManager } from '../media/MediaManager.js';
import { useDocumentManager } from './useDocumentManager.js';
import { blockTypeRegistry } from '../../blocks/registry.js';

const PAGE = '/home/ana/pages/story.folvaren';

function Probe({ options, seen }) {
  seen.flows = useDocumentManager(options);
  seen.state = useAppState();
  return null;
}
Probe.propTypes = { options: PropTypes.object.isRequired, seen: PropTypes.object.isRequired };

beforeEach(() => vi.spyOn(console, 'error').mockImplementation(() => {}));
afterEach(() => vi.restoreAllMocks());

describe('useDocumentManager', () => {
  it('saves through the editor state: the chosen file is remembered for the next save', async () => {
    const invoke = vi.fn(async (cmd) => (cmd === 'save_def' ? 'File saved successfully' : null));
    const media = new MediaManager(blockTypeRegistry, BLOCK_TYPES, vi.fn());
    const options = {
      t: (_key, text) => text,
      stripMedia: (definition) => media.stripMedia(definition),
      setAppTitle: vi.fn(),
      setSnackbarMessage: vi.fn(),
      openConfirm: vi.fn(),
      dialogs: { open: vi.fn(), save: vi.fn(async () => PAGE) },
    };
    const seen = {};
    const view = await render(
      <DebugProvider env="prod">
        <BackendProvider invoke={invoke} getVersion={async () => '0.1.0'}>
          <AppStateProvider
            blockTypes={BLOCK_TYPES}
            initialState={{ ...createInitialState(configDocument(), 'en-GB'), unsavedChanges: true }}
            sessionCopy={recordingSessionCopy().sessionCopy}
          >
            <MessageBrokerProvider mediaManager={media}>
              <Probe options={options} seen={seen} />
            </MessageBrokerProvider>
          </AppStateProvider>
        </BackendProvider>
      </DebugProvider>,
    );
    const first = seen.flows;
    await seen.flows.saveContent(seen.state.localDef);
    await settle();
    expect(seen.state.currentFilePath).toBe(PAGE);
    expect(seen.state.unsavedChanges).toBe(false);
    await seen.flows.saveContent(seen.state.localDef);
    expect(options.dialogs.save).toHaveBeenCalledTimes(1);
    expect(invoke.mock.calls.filter(([cmd]) => cmd === 'save_def')).toHaveLength(2);
    expect(options.setSnackbarMessage).toHaveBeenLastCalledWith('Saved page: story.folvaren', { severity: 'success' });
    expect(seen.flows).toBe(first);
    await view.unmount();
  });
});
