import { describe, expect, it } from 'vitest';
import { coordinateNumber, coordinateValue, hasCoordinates } from './coordinates.js';

describe('map coordinates', () => {
  it.each([
    ['decimal text', '-1234.56', -1234.56, '-1234.56'],
    ['a whole number as text', '12', 12, '12'],
    ['a leading point', '.5', 0.5, '.5'],
    ['a trailing point', '7.', 7, '7.'],
    ['a plus sign', '+3', 3, '+3'],
    ['blanks around it', ' 42.1 ', 42.1, '42.1'],
    ['a number', -3.25, -3.25, -3.25],
    ['zero', 0, 0, 0],
    ['a decimal comma', '12,5', null, null],
    ['a word', 'abc', null, null],
    ['NaN as text', 'NaN', null, null],
    ['Infinity as text', 'Infinity', null, null],
    ['an exponent', '1e5', null, null],
    ['hexadecimal', '0x10', null, null],
    ['an empty text', '', null, null],
    ['only blanks', '   ', null, null],
    ['a lone sign', '-', null, null],
    ['NaN', NaN, null, null],
    ['an infinite number', Infinity, null, null],
    ['a decimal too long to be a number', `${'9'.repeat(310)}.5`, null, null],
    ['a negative one', `-${'1'.repeat(320)}`, null, null],
    ['the longest that is still one', `${'9'.repeat(308)}.5`, Number(`${'9'.repeat(308)}.5`), `${'9'.repeat(308)}.5`],
    ['nothing', undefined, null, null],
    ['null', null, null, null],
    ['a record', { x: 1 }, null, null],
    ['a list', [1], null, null],
  ])('%s', (_name, value, number, kept) => {
    expect(coordinateNumber(value)).toBe(number);
    expect(coordinateValue(value)).toBe(kept);
  });

  it('are both needed', () => {
    expect(hasCoordinates({ x: '1', y: 2 })).toBe(true);
    expect(hasCoordinates({ x: '1', y: '' })).toBe(false);
    expect(hasCoordinates({ y: 2 })).toBe(false);
  });
});
