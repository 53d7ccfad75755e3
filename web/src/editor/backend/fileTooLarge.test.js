import { describe, expect, it } from 'vitest';
import { sizeAboveText, tooLargeOf } from './fileTooLarge.js';

const MB = 1024 * 1024;

describe('a file refused for its size', () => {
  it.each([
    [
      'the native text',
      'File too large: 209715200 bytes, the limit is 33554432 bytes',
      { size: 200 * MB, limit: 32 * MB },
    ],
    ['an error carrying it', new Error('File too large: 7 bytes, the limit is 6 bytes'), { size: 7, limit: 6 }],
    ['another failure', 'No such file or directory (os error 2)', null],
    ['no failure text', undefined, null],
  ])('%s', (_name, failure, expected) => {
    expect(tooLargeOf(failure)).toEqual(expected);
  });

  it.each([
    [200 * MB + 80, '200 MB'],
    [5.25 * MB, '5.3 MB'],
    [2048 * MB, '2048 MB'],
    [32 * MB + 1, '33554433 bytes'],
  ])('says %d bytes above 32 MB as %s', (bytes, text) => {
    expect(sizeAboveText(bytes, 32 * MB)).toBe(text);
  });
});
