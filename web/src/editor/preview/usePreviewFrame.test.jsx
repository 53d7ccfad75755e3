// @vitest-environment jsdom
import { afterEach, describe, expect, it, vi } from 'vitest';
import { act, useLayoutEffect } from 'react';
import { createRoot } from 'react-dom/client';
import { usePreviewFrame } from './usePreviewFrame.js';
import { PreviewFrame } from './PreviewFrame.jsx';
import { PreviewProvider, usePreviewSender } from './PreviewContext.jsx';
import { fromPreview, previewChannel, sentToPreview } from '../testing/fakePreview.js';
import { settle } from '../testing/render.jsx';

globalThis.IS_REACT_ACT_ENVIRONMENT = true;
const ORIGIN = 'folvaren://preview';
let root;
let container;

afterEach(() => {
  act(() => root?.unmount());
  container?.remove();
});

async function mount(element) {
  container = document.createElement('div');
  document.body.append(container);
  root = createRoot(container);
  await act(async () => root.render(element));
}

function Editor({ onMessage, expose }) {
  const preview = usePreviewFrame({ origin: `${ORIGIN}/`, src: '/src/preview/iframe/index.html', onMessage });
  expose(preview);
  return (
    <PreviewProvider value={preview.sendDataToPreview}>
      <PreviewFrame frame={preview.frame} />
      <span id="ready">{String(preview.previewReady)}</span>
    </PreviewProvider>
  );
}

const fromFrame = (frame, data, origin = ORIGIN) =>
  new MessageEvent('message', { data, origin, source: frame.contentWindow });

describe('usePreviewFrame', () => {
  it('becomes ready at the handshake with its frame, and talks with it through its port only', async () => {
    const onMessage = vi.fn();
    let preview;
    vi.spyOn(console, 'warn').mockImplementation(() => {});
    await mount(
      <Editor
        onMessage={onMessage}
        expose={(p) => {
          preview = p;
        }}
      />,
    );
    const frame = container.querySelector('iframe#preview');
    expect(frame.getAttribute('src')).toBe('folvaren://preview/src/preview/iframe/index.html');

    preview.sendDataToPreview({ id: 'm1' }, 'resolution');
    await act(async () => window.dispatchEvent(fromFrame(frame, { command: 'frame_ready' }, 'folvaren://localhost')));
    expect(container.querySelector('#ready').textContent).toBe('false');
    const channel = await previewChannel(container);
    expect(container.querySelector('#ready').textContent).toBe('true');
    await settle();
    expect(sentToPreview(container, 'resolution')).toEqual([
      { command: 'resolution', data: { id: 'm1' }, selector: undefined },
    ]);

    await fromPreview(container, { command: 'marker_clicked', id: 'm1', markerId: 'x' });
    expect(onMessage).toHaveBeenCalledWith({ command: 'marker_clicked', id: 'm1', markerId: 'x' });
    // The frame's window is not heard beyond its one request.
    await act(async () => window.dispatchEvent(fromFrame(frame, { command: 'fetch_block', id: 'b1' })));
    expect(onMessage).toHaveBeenCalledTimes(1);
    expect(channel.port).not.toBe(null);
  });

  it('draws a new frame element for a new page once the frame has been sent page content', async () => {
    let preview;
    const onMessage = vi.fn();
    await mount(<Editor onMessage={onMessage} expose={(p) => (preview = p)} />);
    const first = container.querySelector('iframe#preview');
    await previewChannel(container);
    // No page content sent yet: the same document takes the page.
    await act(async () => preview.newPreviewDocument());
    expect(container.querySelector('iframe#preview')).toBe(first);

    await act(async () => preview.sendDataToPreview({ head: {}, body: '<p>A</p>' }, 'replace', false, 'body'));
    await act(async () => preview.newPreviewDocument());
    const second = container.querySelector('iframe#preview');
    expect(second).not.toBe(first);
    expect(first.isConnected).toBe(false);
    await act(async () => preview.sendDataToPreview({ head: {}, body: '<p>B</p>' }, 'replace', false, 'body'));
    await previewChannel(container);
    await settle();
    expect(sentToPreview(container, 'replace').map((envelope) => envelope.data.body)).toEqual(['<p>A</p>', '<p>B</p>']);
  });

  it('hears a frame_ready that comes before the effects after the first drawing', async () => {
    // The frame's announcement as the first task after the frame is drawn.
    function Announcer() {
      useLayoutEffect(() => {
        const frame = container.querySelector('iframe#preview');
        window.dispatchEvent(fromFrame(frame, { command: 'frame_ready' }));
      }, []);
      return null;
    }
    await mount(
      <>
        <Editor onMessage={() => {}} expose={() => {}} />
        <Announcer />
      </>,
    );
    expect(container.querySelector('#ready').textContent).toBe('true');
  });

  it('keeps the sender outside a provider from being used', async () => {
    function Lost() {
      usePreviewSender();
      return null;
    }
    const error = vi.spyOn(console, 'error').mockImplementation(() => {});
    await expect(mount(<Lost />)).rejects.toThrow('usePreviewSender must be used within a PreviewProvider');
    error.mockRestore();
  });
});
