import { describe, expect, it, vi } from 'vitest';
import { createPreviewListener, createPreviewMessageRouter } from './previewListener.js';

const ORIGIN = 'folvaren://preview';

describe('preview message router', () => {
  const frameWindow = {};
  function route(event) {
    const queue = { origin: ORIGIN, onFrameReady: vi.fn(), onDomReady: vi.fn() };
    const onFrameReady = vi.fn();
    const onMessage = vi.fn();
    createPreviewMessageRouter({ queue, getFrameWindow: () => frameWindow, onFrameReady, onMessage })(event);
    return { queue, onFrameReady, onMessage };
  }

  it.each([
    ['another window', { source: {}, origin: ORIGIN, data: { command: 'fetch_block', id: 'b' } }],
    ['another origin', { source: frameWindow, origin: 'folvaren://localhost', data: { command: 'fetch_block' } }],
    [
      'an announcement from another origin',
      { source: frameWindow, origin: 'http://127.0.0.1:9', data: { command: 'frame_ready' } },
    ],
  ])('ignores a message from %s', (_name, event) => {
    const { queue, onMessage } = route(event);
    expect(queue.onFrameReady).not.toHaveBeenCalled();
    expect(onMessage).not.toHaveBeenCalled();
  });

  it('gives the announcements to the queue and everything else to the listener', () => {
    const ready = route({ source: frameWindow, origin: ORIGIN, data: { command: 'frame_ready' } });
    expect(ready.queue.onFrameReady).toHaveBeenCalledTimes(1);
    expect(ready.onFrameReady).toHaveBeenCalledTimes(1);
    const dom = route({ source: frameWindow, origin: ORIGIN, data: { command: 'dom_ready' } });
    expect(dom.queue.onDomReady).toHaveBeenCalledTimes(1);
    const other = route({ source: frameWindow, origin: ORIGIN, data: { command: 'page_anchors', anchors: [] } });
    expect(other.onMessage).toHaveBeenCalledWith({ command: 'page_anchors', anchors: [] });
  });
});

describe('preview listener', () => {
  function listen(message) {
    const handlers = { fetch_block: vi.fn() };
    const logger = { log: vi.fn() };
    createPreviewListener(handlers, { logger })(message);
    return { handlers, logger };
  }

  it('hands a command to its handler', () => {
    const { handlers, logger } = listen({ command: 'fetch_block', id: 'b1' });
    expect(handlers.fetch_block).toHaveBeenCalledWith({ command: 'fetch_block', id: 'b1' });
    expect(logger.log).not.toHaveBeenCalled();
  });

  it('ignores the code editor machinery', () => {
    expect(listen({ vscodeScheduleAsyncWork: 1 }).logger.log).not.toHaveBeenCalled();
  });

  it.each([
    [{ command: 'nope', x: 1 }, '[preview listener] Unhandled command: {"command":"nope","x":1}'],
    [{ command: 'constructor' }, '[preview listener] Unhandled command: {"command":"constructor"}'],
    ['[preview] element not found: #x', '[preview listener] Unhandled command: "[preview] element not found: #x"'],
  ])('logs %j as unhandled', (message, text) => {
    expect(listen(message).logger.log).toHaveBeenCalledWith(text);
  });
});
