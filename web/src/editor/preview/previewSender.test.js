import { describe, expect, it, vi } from 'vitest';
import { createPreviewSender } from './previewSender.js';

// `sent` records each envelope with the number of the document it went to;
// a new page gets a new document.
function setup({ frameLoaded = true } = {}) {
  const sent = [];
  let documentNumber = 1;
  const queue = {
    frameLoaded,
    sendMessage: (data, command, wait, selector) => sent.push({ data, command, wait, selector, documentNumber }),
    newDocument: () => {
      documentNumber += 1;
      return true;
    },
  };
  const logger = { warn: vi.fn(), error: vi.fn() };
  const onNewFrame = vi.fn();
  return { sent, logger, onNewFrame, ...createPreviewSender(queue, { logger, onNewFrame }) };
}

function deferred() {
  let resolve;
  let reject;
  const promise = new Promise((res, rej) => {
    resolve = res;
    reject = rej;
  });
  return { promise, resolve, reject };
}

const html = (body) => ({ head: { title: 't' }, body });

describe('preview sender', () => {
  it('sends data at once with the defaults', () => {
    const { sent, sendDataToPreview } = setup();
    sendDataToPreview({ id: 'map-1' });
    expect(sent).toEqual([
      { data: { id: 'map-1' }, command: 'msg', wait: false, selector: undefined, documentNumber: 1 },
    ]);
  });

  it('warns when the preview has not announced itself yet', () => {
    const { logger, sendDataToPreview, sent } = setup({ frameLoaded: false });
    sendDataToPreview({}, 'set_interactions', true);
    expect(logger.warn).toHaveBeenCalledWith('[sendDataToPreview] Message will be queued, preview not ready');
    expect(sent).toHaveLength(1);
  });

  it('puts media in and keeps the order of calls whatever the media take', async () => {
    const { sent, sendBlockToPreview, sendDataToPreview } = setup();
    const slow = deferred();
    const mediaManager = {
      inlineMedia: vi.fn((h) =>
        h.body === 'slow' ? slow.promise : Promise.resolve({ ...h, body: `${h.body}+media` }),
      ),
    };
    const first = sendBlockToPreview(html('slow'), 'body', 'append', { blocks: [] }, mediaManager);
    const second = sendBlockToPreview(html('fast'), '[data-block-id="b"]', 'replace', { blocks: [] }, mediaManager);
    sendDataToPreview({ actions: {} }, 'set_interactions', true);
    expect(sent).toEqual([]);
    slow.resolve(html('slow+media'));
    await Promise.all([first, second]);
    expect(sent.map((m) => [m.command, m.data.body ?? null, m.selector, m.wait])).toEqual([
      ['append', 'slow+media', 'body', false],
      ['replace', 'fast+media', '[data-block-id="b"]', false],
      ['set_interactions', null, undefined, true],
    ]);
  });

  it('sends the markup unchanged when media cannot be put in', async () => {
    const { sent, logger, sendBlockToPreview, sendDataToPreview } = setup();
    const mediaManager = { inlineMedia: () => Promise.reject(new Error('disk gone')) };
    await sendBlockToPreview(html('<section></section>'), 'body', 'replace', {}, mediaManager);
    sendDataToPreview({}, 'resolution');
    expect(sent.map((m) => m.command)).toEqual(['replace', 'resolution']);
    expect(sent[0].data.body).toBe('<section></section>');
    expect(logger.error).toHaveBeenCalled();
  });

  it("starts a new page's document in line: what was sent before still goes to the page before", async () => {
    const { sent, onNewFrame, sendBlockToPreview, newPreviewDocument } = setup();
    const slow = deferred();
    const mediaManager = { inlineMedia: vi.fn((h) => (h.body === 'old' ? slow.promise : Promise.resolve(h))) };
    const old = sendBlockToPreview(html('old'), '[data-block-id="a"]', 'replace', { blocks: [] }, mediaManager);
    newPreviewDocument();
    const next = sendBlockToPreview(html('new'), 'body', 'replace', { blocks: [] }, mediaManager);
    expect(onNewFrame).not.toHaveBeenCalled();
    slow.resolve(html('old'));
    await Promise.all([old, next]);
    expect(sent.map((m) => [m.data.body, m.documentNumber])).toEqual([
      ['old', 1],
      ['new', 2],
    ]);
    expect(onNewFrame).toHaveBeenCalledTimes(1);
  });
});
