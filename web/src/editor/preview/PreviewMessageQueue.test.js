import { describe, expect, it, vi } from 'vitest';
import { PreviewMessageQueue } from './PreviewMessageQueue.js';

const ORIGIN = 'folvaren://preview';

// Drives a queue through a list of events and returns what reached the frame.
// Events: 'send:X' (no wait), 'doc:X' (waits for the document), 'frame_ready',
// 'dom_ready', 'load', 'tick' (1 ms timers run), 'fail' (next post throws),
// 'clonefail' (next post throws a DataCloneError).
function run(events) {
  const posted = [];
  const timers = [];
  let failNext = null;
  const frame = {
    contentWindow: {
      postMessage(envelope, origin) {
        if (failNext) {
          const error = failNext;
          failNext = null;
          throw error;
        }
        posted.push({ ...envelope, origin });
      },
    },
  };
  const logger = { warn: vi.fn(), error: vi.fn() };
  const queue = new PreviewMessageQueue(ORIGIN, { logger, setTimer: (fn) => timers.push(fn) });
  const reloads = vi.fn();
  queue.onReload(reloads);
  for (const event of events) {
    const [kind, name] = event.split(':');
    if (kind === 'send') queue.sendMessage({ name }, name, false, 'body');
    else if (kind === 'doc') queue.sendMessage({ name }, name, true);
    else if (kind === 'frame_ready') queue.onFrameReady();
    else if (kind === 'dom_ready') queue.onDomReady();
    else if (kind === 'load') queue.onFrameLoad(frame);
    else if (kind === 'tick') timers.splice(0).forEach((fn) => fn());
    else if (kind === 'fail') failNext = new Error('frame gone');
    else if (kind === 'clonefail') failNext = Object.assign(new Error('cannot clone'), { name: 'DataCloneError' });
    else throw new Error(`unknown event ${event}`);
  }
  return { posted, names: posted.map((p) => p.command), queue, logger, reloads };
}

describe('PreviewMessageQueue', () => {
  it.each([
    ['waits for frame_ready and the element', ['send:A', 'frame_ready', 'dom_ready', 'load'], ['A']],
    ['element known before the frame announces itself', ['send:A', 'load', 'frame_ready'], ['A']],
    ['nothing goes before frame_ready', ['load', 'send:A'], []],
    ['nothing goes before the element is known', ['frame_ready', 'send:A'], []],
    ['keeps the order of waiting messages', ['send:A', 'send:B', 'frame_ready', 'load', 'send:C'], ['A', 'B', 'C']],
    ['document messages wait for dom_ready and a timer', ['doc:I', 'frame_ready', 'load', 'dom_ready'], []],
    ['document messages go 1 ms after dom_ready', ['doc:I', 'frame_ready', 'load', 'dom_ready', 'tick'], ['I']],
    [
      'browser order: announcements before the load event',
      ['doc:I', 'send:R', 'frame_ready', 'dom_ready', 'load', 'tick'],
      ['I', 'R'],
    ],
    [
      'older document messages keep ahead when the element comes last',
      ['frame_ready', 'doc:I1', 'dom_ready', 'doc:I2', 'load', 'tick'],
      ['I1', 'I2'],
    ],
    ['after dom_ready a document message is posted at once', ['frame_ready', 'dom_ready', 'load', 'doc:I'], ['I']],
    [
      'a later document message stays behind older ones on their timers',
      ['doc:I1', 'frame_ready', 'load', 'dom_ready', 'doc:I2', 'tick'],
      ['I1', 'I2'],
    ],
    [
      'reload: document messages wait for the new document',
      ['frame_ready', 'dom_ready', 'load', 'send:A', 'frame_ready', 'doc:I', 'send:B', 'dom_ready', 'tick', 'load'],
      ['A', 'B', 'I'],
    ],
    [
      'reload: the load event drops nothing that waits for the document',
      ['frame_ready', 'dom_ready', 'load', 'frame_ready', 'doc:I', 'load', 'dom_ready', 'tick'],
      ['I'],
    ],
    [
      'reload before the timers fire: held for the new document',
      ['frame_ready', 'dom_ready', 'load', 'doc:I', 'frame_ready', 'doc:J'],
      ['I'],
    ],
    [
      'reload while document timers are pending: sent to the new document',
      ['doc:I', 'frame_ready', 'dom_ready', 'load', 'frame_ready', 'tick', 'dom_ready', 'tick'],
      ['I'],
    ],
    [
      'a failed post is retried behind the next message',
      ['frame_ready', 'load', 'fail', 'send:A', 'send:B'],
      ['A', 'B'],
    ],
    ['a failed post is retried at the next load event', ['frame_ready', 'load', 'fail', 'send:A', 'load'], ['A']],
    [
      'a failed document post is retried at the next dom_ready',
      ['frame_ready', 'dom_ready', 'load', 'fail', 'doc:I', 'frame_ready', 'dom_ready', 'tick'],
      ['I'],
    ],
    [
      'a failed queued post stops the flush and keeps the rest',
      ['send:A', 'send:B', 'frame_ready', 'fail', 'load', 'frame_ready'],
      ['A', 'B'],
    ],
    [
      'an uncloneable message is dropped, the rest goes on',
      ['frame_ready', 'load', 'clonefail', 'send:X', 'send:A'],
      ['A'],
    ],
  ])('%s', (_name, events, expected) => {
    expect(run(events).names).toEqual(expected);
  });

  it('posts the envelope to the preview origin', () => {
    const { posted } = run(['frame_ready', 'load', 'send:A']);
    expect(posted).toEqual([{ command: 'A', data: { name: 'A' }, selector: 'body', origin: ORIGIN }]);
  });

  it('keeps waiting envelopes across a reload of the frame', () => {
    const { queue, names } = run(['frame_ready', 'dom_ready', 'load', 'frame_ready', 'send:A', 'doc:I', 'load']);
    expect(names).toEqual(['A']);
    expect(queue.domReady).toBe(false);
    expect(queue.domReadyQueue.map((e) => e.envelope.command)).toEqual(['I']);
  });

  it('tells its reload listeners when a reloaded document is ready', () => {
    expect(run(['frame_ready', 'dom_ready', 'load']).reloads).not.toHaveBeenCalled();
    expect(run(['frame_ready', 'dom_ready', 'load', 'frame_ready', 'dom_ready']).reloads).toHaveBeenCalledTimes(1);
  });

  it('logs a failed post and a dropped message', () => {
    const failed = run(['frame_ready', 'load', 'fail', 'send:A']);
    expect(failed.logger.warn).toHaveBeenCalledWith(
      '[PreviewMessageQueue] Failed to send message, queuing for retry:',
      expect.any(Error),
    );
    const dropped = run(['frame_ready', 'load', 'clonefail', 'send:X']);
    expect(dropped.logger.error).toHaveBeenCalledTimes(1);
    expect(dropped.queue.messageQueue).toEqual([]);
  });
});
