import { describe, expect, it } from 'vitest';
import {
  clampTyped,
  holdsFile,
  nearestPosition,
  selectElementId,
  seriesValueAt,
  steppedPosition,
} from './fieldRules.js';

describe('field widget rules', () => {
  it.each([
    ['/pics/photo.jpeg', true],
    ['C:\\pics\\photo.png', true],
    ['script.js', false],
    ['Select Image', false],
    ['notes.markdown', false],
    ['', false],
  ])('caption %j holds a file: %s', (caption, expected) => {
    expect(holdsFile(caption)).toBe(expected);
  });

  it.each([
    ['', 0],
    ['500', 75],
    ['-80', -75],
    ['12abc', 12],
    ['x', 0],
  ])('number box text %j in -75..75 gives %d', (text, expected) => {
    expect(clampTyped(text, -75, 75)).toBe(expected);
  });

  it.each([
    [[100, 50, 25], 60, 0 + 1],
    [[100, 50, 25], 75, 0],
    [[100, 50, 25], 1, 2],
    [[], 5, 0],
    [[100, 50], Number.NaN, 0],
    [[100, 50], '50', 0],
  ])('series %j with value %j sits at position %d', (series, value, expected) => {
    expect(nearestPosition(series, value)).toBe(expected);
  });

  it('reports the series entry or the default outside it, and clamps steps', () => {
    expect(seriesValueAt([100, 50], 1, 7)).toBe(50);
    expect(seriesValueAt([100, 50], 2, 7)).toBe(7);
    expect(steppedPosition([1, 2, 3], 2, 1)).toBe(2);
    expect(steppedPosition([1, 2, 3], 0, -1)).toBe(0);
    expect(steppedPosition([1, 2, 3], 1, 1)).toBe(2);
  });

  it('names a select element after its field', () => {
    expect(selectElementId('Map Name here')).toBe('muiselect_map-name here');
  });
});
