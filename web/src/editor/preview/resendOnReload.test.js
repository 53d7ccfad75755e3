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

// The frame's document goes away by itself.
const documentGone = (queue) => queue.newDocument({ gone: true });

function setUp(page = { definition: PAGE, unsavedChanges: true }) {
  const queue = new PreviewMessageQueue('folvaren://preview', { setTimer: () => {} });
  const sendToModel = vi.fn();
  const logger = { error: vi.fn() };
  const stop = resendPageOnReload(queue, { sendToModel, getPage: () => page, logger });
  return { queue, sendToModel, logger, stop };
}

describe('resendPageOnReload', () => {
  it('sends the whole page to the model once per document that went away, not for a new page', () => {
    const { queue, sendToModel } = setUp();
    queue.newDocument();
    expect(sendToModel).not.toHaveBeenCalled();

    documentGone(queue);
    expect(sendToModel).toHaveBeenCalledTimes(1);
    const [message] = sendToModel.mock.calls[0];
    expect(message.type).toBe(MessageTypes.openDefinition);
    expect(message.request).toEqual(PAGE);
    expect(unsavedAfterOpen(message)).toBe(true);

    documentGone(queue);
    expect(sendToModel).toHaveBeenCalledTimes(2);
  });

  it('stops after unsubscribing and sends nothing without a page', () => {
    const gone = setUp({ definition: null, unsavedChanges: false });
    documentGone(gone.queue);
    expect(gone.sendToModel).not.toHaveBeenCalled();

    const stopped = setUp();
    stopped.stop();
    documentGone(stopped.queue);
    expect(stopped.sendToModel).not.toHaveBeenCalled();
  });

  it('logs a model that refuses the page', async () => {
    const { queue, sendToModel, logger } = setUp();
    sendToModel.mockRejectedValue(new Error('worker gone'));
    documentGone(queue);
    await Promise.resolve();
    await Promise.resolve();
    expect(logger.error).toHaveBeenCalled();
  });
});
