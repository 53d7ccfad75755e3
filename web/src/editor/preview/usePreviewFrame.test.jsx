// @vitest-environment jsdom
import { afterEach, describe, expect, it, vi } from 'vitest';
import { act, useLayoutEffect } from 'react';
import { createRoot } from 'react-dom/client';
import { usePreviewFrame } from './usePreviewFrame.js';
import { PreviewFrame } from './PreviewFrame.jsx';
import { PreviewProvider, usePreviewSender } from './PreviewContext.jsx';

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
  it('shows the frame, becomes ready on frame_ready from the frame and posts once the frame has loaded', async () => {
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
    const post = vi.spyOn(frame.contentWindow, 'postMessage').mockImplementation(() => {});

    preview.sendDataToPreview({ id: 'm1' }, 'resolution');
    await act(async () => window.dispatchEvent(fromFrame(frame, { command: 'frame_ready' }, 'folvaren://localhost')));
    expect(container.querySelector('#ready').textContent).toBe('false');
    await act(async () => window.dispatchEvent(fromFrame(frame, { command: 'frame_ready' })));
    expect(container.querySelector('#ready').textContent).toBe('true');
    expect(post).not.toHaveBeenCalled();

    await act(async () => frame.dispatchEvent(new Event('load')));
    expect(post).toHaveBeenCalledWith({ command: 'resolution', data: { id: 'm1' }, selector: undefined }, ORIGIN);

    await act(async () => window.dispatchEvent(fromFrame(frame, { command: 'fetch_block', id: 'b1' })));
    expect(onMessage).toHaveBeenCalledWith({ command: 'fetch_block', id: 'b1' });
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
