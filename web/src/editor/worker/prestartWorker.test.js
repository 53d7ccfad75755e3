import { describe, expect, it, vi } from 'vitest';
import { prestartWorker } from './prestartWorker.js';

const MODULE_URL = 'folvaren://localhost/bundle.main.js';
const SHIPPED = 'folvaren://localhost/bundle.model.js';

function fakeStart() {
  const started = [];
  const start = vi.fn((url) => {
    const worker = { url, terminate: vi.fn() };
    started.push(worker);
    return worker;
  });
  return { start, started };
}

describe('prestartWorker', () => {
  it('starts the worker at the shipped location before anyone asks, and hands that one over once', () => {
    const { start, started } = fakeStart();
    const createWorker = prestartWorker(MODULE_URL, { start });
    expect(started.map((w) => w.url)).toEqual([SHIPPED]);

    expect(createWorker(SHIPPED)).toBe(started[0]);
    expect(start).toHaveBeenCalledTimes(1);
    // A second provider (after a remount) gets a worker of its own.
    const second = createWorker(SHIPPED);
    expect(second).toBe(started[1]);
    expect(started[0].terminate).not.toHaveBeenCalled();
  });

  it('stops the early worker when the configuration names another location', () => {
    const { start, started } = fakeStart();
    const createWorker = prestartWorker(MODULE_URL, { start });
    const other = 'folvaren://localhost/other-model.js';
    expect(createWorker(other)).toBe(started[1]);
    expect(started[0].terminate).toHaveBeenCalledTimes(1);
    expect(started[1].url).toBe(other);
  });
});
