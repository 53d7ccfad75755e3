// @vitest-environment jsdom
import { afterEach, describe, expect, it, vi } from 'vitest';
import PropTypes from 'prop-types';
import { render } from '../testing/render.jsx';
import { useAppState } from '../state/AppStateProvider.jsx';
import { useBackendAPI } from '../backend/BackendProvider.jsx';
import { useBroker } from '../messaging/MessageBrokerProvider.jsx';
import { useConfig } from '../config/ConfigProvider.jsx';
import { useDebug } from '../debug/DebugProvider.jsx';
import { useEditorStatus } from '../status/EditorProvider.jsx';
import { useUITheme } from '../theme/useUITheme.js';
import { useWorker } from '../worker/WorkerProvider.jsx';

function Probe({ accessor, onError }) {
  try {
    accessor();
  } catch (error) {
    onError(error.message);
  }
  return null;
}
Probe.propTypes = { accessor: PropTypes.func.isRequired, onError: PropTypes.func.isRequired };

afterEach(() => vi.restoreAllMocks());

describe('accessors outside their providers', () => {
  it.each([
    [useAppState, 'useAppState must be used within an AppStateProvider'],
    [useBackendAPI, 'useBackendAPI must be used within an BackendProvider'],
    [useBroker, 'useBroker() must be used within a MessageBrokerProvider'],
    [useConfig, 'useConfig must be used within a ConfigProvider'],
    [useDebug, 'useDebug must be used within a DebugProvider'],
    [useEditorStatus, 'useEditorStatus must be used within an EditorProvider'],
    [useWorker, 'useWorker must be used within a WorkerProvider'],
    [useUITheme, 'useUITheme must be used within an EditorThemeProvider'],
  ])('%o throws %j', async (accessor, text) => {
    const onError = vi.fn();
    const view = await render(<Probe accessor={accessor} onError={onError} />);
    expect(onError).toHaveBeenCalledWith(text);
    await view.unmount();
  });
});
