import { describe, expect, it, vi } from 'vitest';
import { FakeWorker, prestartOnFakes } from '../testing/fakeWorker.js';

const MODULE_URL = 'folvaren://localhost/index.html';
const SHIPPED = 'folvaren://localhost/bundle.model.js';
const INIT = { blockType: { header: 'header' }, docVersion: '1.0', isDev: false, mimeTypes: {} };
const SET = { page: '{{page}}' };

function started() {
  const { prestarted, workers } = prestartOnFakes(MODULE_URL);
  for (const worker of workers) vi.spyOn(worker, 'terminate');
  return { prestarted, workers };
}

const answered = () => new Promise((resolve) => setTimeout(resolve, 0));

describe('prestartModel', () => {
  it('starts the worker at the shipped location at once and hands that one over once', () => {
    const { prestarted, workers } = started();
    expect(workers.map((w) => w.url)).toEqual([SHIPPED]);
    expect(prestarted.heldWorker(SHIPPED)).toBe(workers[0]);

    expect(prestarted.createWorker(SHIPPED)).toBe(workers[0]);
    expect(prestarted.heldWorker(SHIPPED)).toBeNull();
    // A second provider (after a remount) gets a worker of its own.
    expect(prestarted.createWorker(SHIPPED)).toBe(workers[1]);
    expect(workers).toHaveLength(2);
    expect(workers[0].terminate).not.toHaveBeenCalled();
  });

  it('stops the early worker when the configuration names another location', () => {
    const { prestarted, workers } = started();
    const other = 'folvaren://localhost/other-model.js';
    expect(prestarted.heldWorker(other)).toBeNull();
    expect(prestarted.createWorker(other)).toBe(workers[1]);
    expect(workers[0].terminate).toHaveBeenCalledTimes(1);
  });

  it('hands the early worker its init and templates once and keeps its answer', async () => {
    const { prestarted, workers } = started();
    const early = workers[0];
    const onReady = vi.fn();
    prestarted.start(INIT, SET);
    prestarted.start(INIT, { other: 'x' });
    expect(early.posted.map((m) => m.type)).toEqual(['init_msg_handlers', 'templates']);
    expect(prestarted.onReady(early, onReady)).toBeTypeOf('function');
    expect(prestarted.isReady(early)).toBe(false);

    await answered();
    expect(prestarted.isReady(early)).toBe(true);
    expect(onReady).toHaveBeenCalledTimes(1);
    const late = vi.fn();
    prestarted.onReady(early, late);
    expect(late).toHaveBeenCalledTimes(1);

    expect(prestarted.templatesSent(early)).toBe(SET);
    expect(prestarted.initialisedWith(early, { ...INIT })).toBe(true);
    expect(prestarted.initialisedWith(early, { ...INIT, isDev: true })).toBe(false);
    // Another worker got nothing from the entry.
    const other = new FakeWorker(SHIPPED);
    expect(prestarted.initialisedWith(other, INIT)).toBe(false);
    expect(prestarted.templatesSent(other)).toBeNull();
    expect(prestarted.isReady(other)).toBe(false);
  });

  it('sends nothing once the editor has taken the worker over', () => {
    const { prestarted, workers } = started();
    prestarted.createWorker(SHIPPED);
    prestarted.start(INIT, SET);
    expect(workers[0].posted).toEqual([]);
    expect(prestarted.initialisedWith(workers[0], INIT)).toBe(false);
  });
});
