import { describe, expect, it, vi } from 'vitest';
import { PreviewMessageQueue } from './PreviewMessageQueue.js';

const ORIGIN = 'folvaren://preview';

// Drives a queue through a list of events and returns what reached the
// frame's documents. Events: 'send:X' (no wait), 'doc:X' (waits for the
// document), 'connect' (a document's port), 'dom_ready', 'tick' (1 ms timers
// run), 'fail' (next post throws), 'clonefail' (next post throws a
// DataCloneError), 'new' (a new page comes), 'gone' (the document went away).
// Each posted envelope is named by its command and the document it reached
// (1 for the first port).
function run(events) {
  const posted = [];
  const timers = [];
  const ports = [];
  let failNext = null;
  // A document's port (the editor hears the document through it) and window
  // (envelopes go to it).
  const documentFor = (number) => ({
    port: {
      closed: false,
      close() {
        this.closed = true;
      },
    },
    window: {
      postMessage(envelope, origin) {
        if (failNext) {
          const error = failNext;
          failNext = null;
          throw error;
        }
        posted.push({ ...envelope, document: number, origin });
      },
    },
  });
  const logger = { warn: vi.fn(), error: vi.fn() };
  const queue = new PreviewMessageQueue(ORIGIN, { logger, setTimer: (fn) => timers.push(fn) });
  const reloads = vi.fn();
  queue.onReload(reloads);
  const replaced = [];
  for (const event of events) {
    const [kind, name] = event.split(':');
    if (kind === 'send') queue.sendMessage({ name }, name, false, 'body');
    else if (kind === 'doc') queue.sendMessage({ name }, name, true);
    else if (kind === 'connect') {
      const made = documentFor(ports.length + 1);
      ports.push(made.port);
      queue.connect(made.port, made.window);
    } else if (kind === 'dom_ready') queue.onDomReady();
    else if (kind === 'tick') timers.splice(0).forEach((fn) => fn());
    else if (kind === 'fail') failNext = new Error('frame gone');
    else if (kind === 'clonefail') failNext = Object.assign(new Error('cannot clone'), { name: 'DataCloneError' });
    else if (kind === 'new') replaced.push(queue.newDocument());
    else if (kind === 'gone') replaced.push(queue.newDocument({ gone: true }));
    else throw new Error(`unknown event ${event}`);
  }
  const names = posted.map((p) => (p.document === 1 ? p.command : `${p.command}@${p.document}`));
  return { posted, names, queue, logger, reloads, ports, replaced };
}

describe('PreviewMessageQueue', () => {
  it.each([
    ['waits for the port', ['send:A', 'connect'], ['A']],
    ['nothing goes before the port', ['send:A', 'dom_ready'], []],
    ['keeps the order of waiting messages', ['send:A', 'send:B', 'connect', 'send:C'], ['A', 'B', 'C']],
    ['document messages wait for dom_ready and a timer', ['doc:I', 'connect', 'dom_ready'], []],
    ['document messages go 1 ms after dom_ready', ['doc:I', 'send:R', 'connect', 'dom_ready', 'tick'], ['R', 'I']],
    ['after dom_ready a document message is posted at once', ['connect', 'dom_ready', 'doc:I'], ['I']],
    [
      'a later document message stays behind older ones on their timers',
      ['doc:I1', 'connect', 'dom_ready', 'doc:I2', 'tick'],
      ['I1', 'I2'],
    ],
    ['a failed post is retried behind the next message', ['connect', 'fail', 'send:A', 'send:B'], ['A', 'B']],
    [
      'what waits for a document that went away goes with it',
      ['connect', 'dom_ready', 'fail', 'doc:I', 'gone', 'connect', 'dom_ready', 'tick'],
      [],
    ],
    [
      'a failed queued post stops the flush and keeps the rest',
      ['send:A', 'send:B', 'fail', 'connect', 'send:C'],
      ['A', 'B', 'C'],
    ],
    ['an uncloneable message is dropped, the rest goes on', ['connect', 'clonefail', 'send:X', 'send:A'], ['A']],
    // A new page.
    ['a document that was sent nothing takes the new page', ['connect', 'new', 'send:A'], ['A']],
    [
      'a document that was sent no page content takes the new page',
      ['connect', 'dom_ready', 'doc:I', 'new', 'send:A'],
      ['I', 'A'],
    ],
    [
      'a document that was sent page content is shut off; the next takes the new page',
      ['connect', 'send:A', 'new', 'send:B', 'doc:I', 'connect', 'dom_ready', 'tick'],
      ['A', 'B@2', 'I@2'],
    ],
    [
      'what waits for the page before is dropped',
      ['send:A', 'doc:I', 'new', 'send:B', 'connect', 'dom_ready', 'tick'],
      ['B'],
    ],
    ['an envelope on its timer for the page before is dropped', ['doc:I', 'connect', 'dom_ready', 'new', 'tick'], []],
    ['a document that went away is shut off', ['connect', 'gone', 'send:A', 'connect'], ['A@2']],
  ])('%s', (_name, events, expected) => {
    expect(run(events).names).toEqual(expected);
  });

  it("posts the envelope to the current document's window, at the preview origin", () => {
    const { posted, queue, ports } = run(['connect', 'send:A']);
    expect(posted).toEqual([{ command: 'A', data: { name: 'A' }, selector: 'body', document: 1, origin: ORIGIN }]);
    expect(queue.isCurrent(ports[0])).toBe(true);
  });

  it('answers whether the frame needs a new element, and closes the port it leaves', () => {
    const reused = run(['connect', 'new']);
    expect(reused.replaced).toEqual([false]);
    expect(reused.ports[0].closed).toBe(false);
    const replaced = run(['connect', 'send:A', 'new']);
    expect(replaced.replaced).toEqual([true]);
    expect(replaced.ports[0].closed).toBe(true);
    expect(replaced.queue.isCurrent(replaced.ports[0])).toBe(false);
    expect(run(['connect', 'gone']).replaced).toEqual([true]);
  });

  it('tells its reload listeners of a document that went away, not of a new page', () => {
    expect(run(['connect', 'send:A', 'new', 'connect']).reloads).not.toHaveBeenCalled();
    expect(run(['connect', 'gone', 'connect']).reloads).toHaveBeenCalledTimes(1);
  });

  it('logs a failed post and a dropped message', () => {
    const failed = run(['connect', 'fail', 'send:A']);
    expect(failed.logger.warn).toHaveBeenCalledWith(
      '[PreviewMessageQueue] Failed to send message, queuing for retry:',
      expect.any(Error),
    );
    const dropped = run(['connect', 'clonefail', 'send:X']);
    expect(dropped.logger.error).toHaveBeenCalledTimes(1);
    expect(dropped.queue.messageQueue).toEqual([]);
  });
});
