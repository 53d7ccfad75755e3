import { describe, expect, it } from 'vitest';
import { mediaPathResolver } from './resolveMediaPaths.js';

describe('mediaPathResolver', () => {
  it.each([
    [
      'a relative media path beside a POSIX page',
      '/home/ana/pages/story.folvaren',
      'story_media/logo.png',
      '/home/ana/pages/story_media/logo.png',
    ],
    [
      'a nested media path',
      '/home/ana/pages/story.folvaren',
      'story_media/img/logo.png',
      '/home/ana/pages/story_media/img/logo.png',
    ],
    [
      'a page saved on Windows',
      'C:\\pages\\story.folvaren',
      'story_media/logo.png',
      'C:\\pages\\story_media\\logo.png',
    ],
    [
      'a page inside its own media folder',
      '/home/ana/story_media/story.folvaren',
      'story_media/logo.png',
      '/home/ana/story_media/logo.png',
    ],
    ['an absolute path stays', '/home/ana/pages/story.folvaren', '/srv/media/logo.png', '/srv/media/logo.png'],
    ["another page's media stay", '/home/ana/pages/story.folvaren', 'other_media/logo.png', 'other_media/logo.png'],
    ['the placeholder stays', '/home/ana/pages/story.folvaren', '__PLACEHOLDER__', '__PLACEHOLDER__'],
  ])('%s', (_name, pagePath, stored, expected) => {
    expect(mediaPathResolver(pagePath)(stored)).toBe(expected);
  });
});
