import { describe, expect, it } from 'vitest';
import { structuralDiff } from './stateDiff.js';

describe('structural difference of two states', () => {
  it.each([
    ['equal states', { maps: { a: { x: [1] } } }, { maps: { a: { x: [1] } } }, null],
    ['a changed member', { maps: { a: { x: 1 } } }, { maps: { a: { x: 2 } } }, { 'maps.a.x': { before: 1, after: 2 } }],
    ['an added record', { maps: {} }, { maps: { a: { x: 1 } } }, { 'maps.a': { before: undefined, after: { x: 1 } } }],
    ['a removed record', { maps: { a: 1 } }, { maps: {} }, { 'maps.a': { before: 1, after: undefined } }],
    ['lists compare whole', { l: [1, 2] }, { l: [1, 3] }, { l: { before: [1, 2], after: [1, 3] } }],
  ])('%s', (_name, before, after, expected) => {
    expect(structuralDiff(before, after)).toEqual(expected);
  });
});
