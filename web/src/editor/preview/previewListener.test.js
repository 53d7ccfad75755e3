import { describe, expect, it, vi } from 'vitest';
import { connectPreview, createPreviewListener, listenToPreviewPort } from './previewListener.js';
import { PreviewMessageQueue } from './PreviewMessageQueue.js';

const ORIGIN = 'folvaren://preview';

describe("the preview's handshake", () => {
  const frameWith = () => ({ contentWindow: { postMessage: vi.fn() } });
  function setUp() {
    let frame = frameWith();
    const queue = new PreviewMessageQueue(ORIGIN);
    const onConnect = vi.fn();
    const logger = { warn: vi.fn() };
    const handshake = connectPreview({ queue, getFrame: () => frame, onConnect, logger });
    const ports = [];
    const ask = (event) => {
      handshake({ source: frame.contentWindow, origin: ORIGIN, data: { command: 'frame_ready' }, ...event });
      if (queue.port && !ports.includes(queue.port)) ports.push(queue.port);
    };
    const answers = () => frame.contentWindow.postMessage.mock.calls;
    return {
      queue,
      onConnect,
      logger,
      ask,
      answers,
      newFrame: () => {
        frame = frameWith();
      },
      frame: () => frame,
      close: () => ports.forEach((port) => port.close()),
    };
  }

  it("answers a frame element's first request with a port of its own, and connects the queue to it", () => {
    const preview = setUp();
    preview.ask();
    expect(preview.answers()).toHaveLength(1);
    const [message, origin, transfer] = preview.answers()[0];
    expect(message).toEqual({ command: 'preview_port' });
    expect(origin).toBe(ORIGIN);
    expect(transfer).toHaveLength(1);
    expect(transfer[0]).not.toBe(preview.queue.port);
    expect(preview.queue.frameLoaded).toBe(true);
    expect(preview.onConnect).toHaveBeenCalledTimes(1);
    preview.close();
  });

  it.each([
    ['another window', { source: {} }],
    ['another origin', { origin: 'folvaren://localhost' }],
    ['a message that is no request', { data: { command: 'move_block_up', id: 'b1' } }],
  ])('gives no port to %s', (_name, event) => {
    const preview = setUp();
    preview.ask(event);
    expect(preview.answers()).toEqual([]);
    expect(preview.queue.port).toBe(null);
  });

  it('gives no second port to the same element, whoever asks; a new element gets its own', () => {
    const preview = setUp();
    preview.ask();
    const first = preview.queue.port;
    // Page script in that document asks again, hoping for a fresh port.
    preview.ask();
    expect(preview.answers()).toHaveLength(1);
    expect(preview.queue.port).toBe(first);
    expect(preview.logger.warn).toHaveBeenCalledTimes(1);

    preview.newFrame();
    preview.ask();
    expect(preview.answers()).toHaveLength(1);
    expect(preview.queue.port).not.toBe(first);
    expect(preview.onConnect).toHaveBeenCalledTimes(2);
    preview.close();
  });
});

describe("a preview document's port", () => {
  function listen() {
    const queue = new PreviewMessageQueue(ORIGIN);
    const port = { onmessage: null, close: vi.fn() };
    const on = { onDocumentGone: vi.fn(), onMessage: vi.fn(), onDomReady: vi.fn() };
    listenToPreviewPort(port, { queue, ...on });
    queue.connect(port, { postMessage: vi.fn() });
    const hear = (data) => port.onmessage({ data });
    return { queue, on, hear };
  }

  it('gives dom_ready to the queue, document_gone and every other message to their listeners', () => {
    const { queue, on, hear } = listen();
    hear({ command: 'dom_ready' });
    expect(queue.domReady).toBe(true);
    expect(on.onDomReady).toHaveBeenCalledTimes(1);
    hear({ command: 'document_gone' });
    expect(on.onDocumentGone).toHaveBeenCalledTimes(1);
    hear({ command: 'page_anchors', anchors: [] });
    expect(on.onMessage).toHaveBeenCalledWith({ command: 'page_anchors', anchors: [] });
  });

  it('is not heard once its document is shut off', () => {
    const { queue, on, hear } = listen();
    queue.sendMessage({}, 'replace', false, 'body');
    queue.newDocument();
    hear({ command: 'move_block_up', id: 'b1' });
    hear({ command: 'document_gone' });
    expect(on.onMessage).not.toHaveBeenCalled();
    expect(on.onDocumentGone).not.toHaveBeenCalled();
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
