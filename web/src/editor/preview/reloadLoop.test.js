import { describe, expect, it } from 'vitest';
import { createReloadLoopWatch } from './reloadLoop.js';

// Each case: the times (ms) at which the frame's document went, and whether
// the last of them makes a loop (three in a row, each within 5 s of the one
// before).
describe('createReloadLoopWatch', () => {
  it.each([
    ['three in quick succession', [0, 100, 200], true],
    ['two only', [0, 100], false],
    ['three, the third too late', [0, 100, 5200], false],
    ['a slow start, then three in a row', [0, 6000, 6100, 6200], true],
    ['each one just within the span of the one before', [0, 5000, 10000], true],
    ['one a minute', [0, 60000, 120000, 180000], false],
  ])('%s', (_name, times, loop) => {
    let clock = 0;
    const watch = createReloadLoopWatch({ now: () => clock });
    const answers = times.map((at) => {
      clock = at;
      return watch.gone();
    });
    expect(answers.at(-1)).toBe(loop);
    expect(answers.slice(0, -1).every((answer) => answer === false)).toBe(true);
  });

  it('counts afresh once cleared', () => {
    let clock = 0;
    const watch = createReloadLoopWatch({ now: () => clock });
    watch.gone();
    watch.gone();
    watch.clear();
    clock = 10;
    expect(watch.gone()).toBe(false);
    expect(watch.gone()).toBe(false);
    expect(watch.gone()).toBe(true);
  });
});
