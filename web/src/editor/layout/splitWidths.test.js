import { describe, expect, it } from 'vitest';
import { dragWidth, evenSplitWidth, releasedWidth } from './splitWidths.js';

describe('code-editor pane widths', () => {
  it.each([
    ['a move right of the minimum', 600, 480, 600],
    ['a move to the width already applied', 600, 600, null],
    ['a move left of the minimum', 300, 600, null],
    ['a move onto the minimum', 480, 600, 480],
  ])('%s', (_name, x, last, expected) => {
    expect(dragWidth(x, last, 480)).toBe(expected);
  });

  it('never reports less than the minimum at the release', () => {
    expect(releasedWidth(120, 480)).toBe(480);
    expect(releasedWidth(700, 480)).toBe(700);
  });

  it('shares the window evenly on a double click, less the bar', () => {
    expect(evenSplitWidth(1280, 5, 480)).toBe(635);
    expect(evenSplitWidth(1281, 5, 480)).toBe(636);
    expect(evenSplitWidth(900, 5, 480)).toBe(480);
  });
});
