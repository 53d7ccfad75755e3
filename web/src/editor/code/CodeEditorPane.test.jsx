// @vitest-environment jsdom
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import PropTypes from 'prop-types';
import { act } from 'react';
import { parse } from 'yaml';
import { render } from '../testing/render.jsx';
import { BLOCK_TYPES, configDocument, memoryStorage, recordingSessionCopy } from '../testing/fixtures.js';
import { DebugProvider } from '../debug/DebugProvider.jsx';
import { ConfigProvider } from '../config/ConfigProvider.jsx';
import { AppStateProvider, useAppState } from '../state/AppStateProvider.jsx';
import { MessageBrokerProvider, useBroker } from '../messaging/MessageBrokerProvider.jsx';
import { MediaManager } from '../media/MediaManager.js';
import { createInitialState, withCodeText } from '../state/initialState.js';
import { EditorThemeProvider } from '../theme/EditorThemeProvider.jsx';
import { THEME_KEY } from '../theme/themeChoice.js';
import { createStorage } from '../state/storage.js';
import { CodeEditorPane, SOURCE_EDITOR_HTML_ID, SOURCE_EDITOR_ID } from './CodeEditorPane.jsx';
import { blockTypeRegistry } from '../../blocks/registry.js';

// Stands in for the source editor: shows its content and lets the test type.
const typed = { current: null };
function FakeEditor({ content, onChange, id, htmlId, style, theme }) {
  typed.current = onChange;
  return (
    <pre id={htmlId} data-editor-id={id} data-theme={theme} data-min-width={style.minWidth} data-z={style.zIndex}>
      {content}
    </pre>
  );
}
FakeEditor.propTypes = {
  content: PropTypes.string,
  onChange: PropTypes.func,
  id: PropTypes.string,
  htmlId: PropTypes.string,
  style: PropTypes.object,
  theme: PropTypes.string,
};

function Capture({ into }) {
  into.current = { appState: useAppState(), broker: useBroker() };
  return null;
}
Capture.propTypes = { into: PropTypes.object.isRequired };

async function mount() {
  const ctx = { current: null };
  const sent = [];
  const media = new MediaManager(blockTypeRegistry, BLOCK_TYPES, async (path) => ({
    address: `http://127.0.0.1:9/media/${encodeURIComponent(path)}`,
    size: 4,
  }));
  const view = await render(
    <DebugProvider env="prod">
      <ConfigProvider config={configDocument()} env="dev">
        <AppStateProvider
          blockTypes={BLOCK_TYPES}
          initialState={await withCodeText(createInitialState(configDocument(), 'en-GB'))}
          sessionCopy={recordingSessionCopy().sessionCopy}
        >
          <MessageBrokerProvider mediaManager={media}>
            <Capture into={ctx} />
            <EditorThemeProvider environment={{ storage: createStorage(memoryStorage({ [THEME_KEY]: 'dark' })) }}>
              <CodeEditorPane t={(_k, text) => text} editorComponent={FakeEditor} />
            </EditorThemeProvider>
          </MessageBrokerProvider>
        </AppStateProvider>
      </ConfigProvider>
    </DebugProvider>,
  );
  ctx.current.broker.setModelSender((message) => sent.push(message));
  return { ctx, sent, view, editor: () => view.container.querySelector(`#${SOURCE_EDITOR_HTML_ID}`) };
}

const type = (text) => act(async () => typed.current(text));

describe('CodeEditorPane', () => {
  beforeEach(() => vi.useFakeTimers());
  afterEach(() => {
    vi.useRealTimers();
    vi.restoreAllMocks();
  });

  it('shows the code text and follows it when the model sends a new one', async () => {
    const { ctx, editor, view } = await mount();
    expect(parse(editor().textContent)).toEqual({ page: expect.objectContaining({ title: 'New Page' }) });
    expect(editor().dataset).toMatchObject({ editorId: SOURCE_EDITOR_ID, minWidth: '480', z: '0', theme: 'dark' });
    await act(async () => ctx.current.appState.setCode('page:\n  title: From model\n'));
    expect(editor().textContent).toBe('page:\n  title: From model\n');
    await view.unmount();
  });

  it('sends one code_change with restored media after the pause', async () => {
    const { sent, view } = await mount();
    await type('page:\n  title: Dra');
    await act(async () => vi.advanceTimersByTimeAsync(400));
    await type('page:\n  title: Draft\n  blocks:\n    - type: header\n      id: h\n      filepath: /m/logo.png\n');
    await act(async () => vi.advanceTimersByTimeAsync(799));
    expect(sent).toEqual([]);
    await act(async () => vi.advanceTimersByTimeAsync(1));
    expect(sent.map((m) => m.type)).toEqual(['code_change']);
    const page = parse(sent[0].request);
    expect(page.title).toBe('Draft');
    expect(page.blocks[0].src).toBe(`http://127.0.0.1:9/media/${encodeURIComponent('/m/logo.png')}`);
    await view.unmount();
  });

  it('drops a waiting edit when the model sends a new text', async () => {
    const { ctx, sent, editor, view } = await mount();
    await type('title: Typed\n');
    await act(async () => vi.advanceTimersByTimeAsync(500));
    await act(async () => ctx.current.appState.setCode('page:\n  title: From a form\n'));
    await act(async () => vi.advanceTimersByTimeAsync(1000));
    expect(sent).toEqual([]);
    expect(editor().textContent).toBe('page:\n  title: From a form\n');
    await type('title: Typed again\n');
    await act(async () => vi.advanceTimersByTimeAsync(800));
    expect(sent.map((m) => parse(m.request).title)).toEqual(['Typed again']);
    await view.unmount();
  });

  it('sends a waiting edit when the pane closes', async () => {
    const { sent, view } = await mount();
    await type('title: Closing\n');
    await view.unmount();
    await act(async () => vi.advanceTimersByTimeAsync(0));
    expect(sent.map((m) => parse(m.request).title)).toEqual(['Closing']);
  });
});
