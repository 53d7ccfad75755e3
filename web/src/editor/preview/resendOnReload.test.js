import { describe, expect, it, vi } from 'vitest';
import { PreviewMessageQueue } from './PreviewMessageQueue.js';
import { resendPageOnReload } from './resendOnReload.js';
import { MessageTypes } from '../../shared/messages.js';
import { unsavedAfterOpen } from '../messaging/restoredFlag.js';

const PAGE = {
  title: 'Coast',
  theme: 'default',
  blocks: [{ id: 'b1', type: 'header' }],
  actions: { a: {} },
  triggers: {},
};

function frameDocument(queue) {
  queue.onFrameReady();
  queue.onDomReady();
}

function setUp(page = { definition: PAGE, unsavedChanges: true }) {
  const queue = new PreviewMessageQueue('folvaren://preview', { setTimer: () => {} });
  const sendToModel = vi.fn();
  const logger = { error: vi.fn() };
  const stop = resendPageOnReload(queue, { sendToModel, getPage: () => page, logger });
  return { queue, sendToModel, logger, stop };
}

describe('resendPageOnReload', () => {
  it('sends the whole page to the model once per reload, not on the first document', () => {
    const { queue, sendToModel } = setUp();
    frameDocument(queue);
    expect(sendToModel).not.toHaveBeenCalled();

    frameDocument(queue);
    expect(sendToModel).toHaveBeenCalledTimes(1);
    const [message] = sendToModel.mock.calls[0];
    expect(message.type).toBe(MessageTypes.openDefinition);
    expect(message.request).toEqual(PAGE);
    expect(unsavedAfterOpen(message)).toBe(true);

    frameDocument(queue);
    expect(sendToModel).toHaveBeenCalledTimes(2);
  });

  it('stops after unsubscribing and sends nothing without a page', () => {
    const gone = setUp({ definition: null, unsavedChanges: false });
    frameDocument(gone.queue);
    frameDocument(gone.queue);
    expect(gone.sendToModel).not.toHaveBeenCalled();

    const stopped = setUp();
    stopped.stop();
    frameDocument(stopped.queue);
    frameDocument(stopped.queue);
    expect(stopped.sendToModel).not.toHaveBeenCalled();
  });

  it('logs a model that refuses the page', async () => {
    const { queue, sendToModel, logger } = setUp();
    sendToModel.mockRejectedValue(new Error('worker gone'));
    frameDocument(queue);
    frameDocument(queue);
    await Promise.resolve();
    await Promise.resolve();
    expect(logger.error).toHaveBeenCalled();
  });
});
