import { describe, expect, it, vi } from 'vitest';
import { piecesOf, putInPieces, splitIntoPieces } from './bodyPieces.js';

const withText = (length, name = `e${length}`) => ({ name, textContent: 'x'.repeat(length) });
const names = (pieces) => pieces.map((piece) => piece.map((element) => element.name));

describe('pieces of a page', () => {
  it.each([
    ['no blocks, no piece', [], []],
    ['short blocks together', [withText(3, 'a'), withText(4, 'b'), withText(3, 'c')], [['a', 'b', 'c']]],
    [
      'a piece ends before the block that would take it past its text',
      [withText(6, 'a'), withText(5, 'b'), withText(4, 'c')],
      [['a'], ['b', 'c']],
    ],
    [
      'a block longer than a piece is a piece of its own',
      [withText(2, 'a'), withText(25, 'b'), withText(2, 'c')],
      [['a'], ['b'], ['c']],
    ],
    ['an element without text counts as none', [{ name: 'a' }, withText(10, 'b')], [['a', 'b']]],
  ])('%s', (_name, elements, expected) => {
    expect(names([...piecesOf(elements, 10)])).toEqual(expected);
    const { first, rest } = splitIntoPieces(elements, 10);
    expect(names([first, ...(rest ?? [])])).toEqual(expected.length > 0 ? expected : [[]]);
    expect(rest === null).toBe(expected.length <= 1);
  });

  it('reads the text of a block only as its piece is cut', () => {
    const read = [];
    const element = (name) => ({
      name,
      get textContent() {
        read.push(name);
        return 'x'.repeat(10);
      },
    });
    const { rest } = splitIntoPieces(['a', 'b', 'c', 'd'].map(element), 10);
    expect(read).toEqual(['a', 'b', 'c']);
    rest.next();
    expect(read).toEqual(['a', 'b', 'c']);
    rest.next();
    expect(read).toEqual(['a', 'b', 'c', 'd']);
  });
});

describe('putting the pieces in', () => {
  // Steps run when the test says so, as tasks would.
  const steps = () => {
    const queue = [];
    return {
      next: (step) => queue.push(step),
      run: () => queue.shift()?.(),
      get length() {
        return queue.length;
      },
    };
  };

  it('puts each piece in a step of its own, laid out before the next, and says when all are in', () => {
    const tasks = steps();
    const seen = [];
    const done = vi.fn();
    putInPieces([[1], [2], [3]], {
      put: (piece) => seen.push(`put ${piece}`),
      layout: () => seen.push('layout'),
      done,
      next: tasks.next,
    });
    expect(seen).toEqual([]);
    tasks.run();
    expect(seen).toEqual(['put 1', 'layout']);
    tasks.run();
    tasks.run();
    expect(seen).toEqual(['put 1', 'layout', 'put 2', 'layout', 'put 3', 'layout']);
    expect(done).not.toHaveBeenCalled();
    tasks.run();
    expect(done).toHaveBeenCalledOnce();
    expect(tasks.length).toBe(0);
  });

  it('goes on past a piece that fails, and stops at cancel without saying all are in', () => {
    const tasks = steps();
    const put = vi.fn((piece) => {
      if (piece === 'bad') throw new Error('no');
    });
    const done = vi.fn();
    const quiet = vi.spyOn(console, 'error').mockImplementation(() => {});
    putInPieces(['bad', 'good'], { put, layout: () => {}, done, next: tasks.next });
    while (tasks.length > 0) tasks.run();
    expect(put.mock.calls.map(([piece]) => piece)).toEqual(['bad', 'good']);
    expect(done).toHaveBeenCalledOnce();
    quiet.mockRestore();

    const cancelled = vi.fn();
    const cancel = putInPieces([1, 2, 3], { put: cancelled, layout: () => {}, done, next: tasks.next });
    tasks.run();
    cancel();
    tasks.run();
    expect(cancelled).toHaveBeenCalledOnce();
    expect(done).toHaveBeenCalledOnce();
  });
});
