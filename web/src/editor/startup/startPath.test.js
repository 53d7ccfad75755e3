import { describe, expect, it } from 'vitest';
import { isValidStartPath } from './startPath.js';

describe('isValidStartPath', () => {
  it.each([
    ['POSIX absolute path', '/home/ana/pages/story.folvaren', true],
    ['POSIX path with spaces and a colon', '/home/ana/my pages/a:b.folvaren', true],
    ['drive letter and backslash', 'C:\\pages\\story.folvaren', true],
    ['drive letter, lower case, forward slash', 'd:/story.folvaren', true],
    ['UNC share', '\\\\server\\share\\story.folvaren', true],
    ['bare file name', 'story.folvaren', false],
    ['relative path', 'pages/story.folvaren', false],
    ['root alone', '/', false],
    ['drive letter and colon alone', 'C:', false],
    ['drive letter, colon and one backslash alone', 'C:\\', false],
    ['UNC server without share', '\\\\server', false],
    ['leading backslash is not absolute here', '\\pages\\story.folvaren', false],
    ['question mark', '/home/ana/story?.folvaren', false],
    ['tab character', 'C:\\pages\\st\tory.folvaren', false],
    ['newline', '/home/ana/story\n.folvaren', false],
    ['pipe', '/home/ana/a|b.folvaren', false],
    ['empty text', '', false],
    ['not a string', 42, false],
  ])('%s', (_name, path, expected) => {
    expect(isValidStartPath(path)).toBe(expected);
  });
});
