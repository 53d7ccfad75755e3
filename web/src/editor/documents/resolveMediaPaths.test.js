import { describe, expect, it } from 'vitest';
import { resolveMediaPaths } from './resolveMediaPaths.js';
import { BLOCK_TYPES } from '../testing/fixtures.js';

const pageWith = (filepath) => ({
  favicon: filepath,
  blocks: [
    { type: 'header', id: 'h', filepath },
    { type: 'bg-video', id: 'v', video: { filepath } },
    { type: 'sidetext', id: 's', feature: { type: 'image', filepath } },
    { type: 'sidetext', id: 't', feature: { type: 'text', content: filepath } },
  ],
});

describe('resolveMediaPaths', () => {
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
    const input = pageWith(stored);
    const result = resolveMediaPaths(input, pagePath, BLOCK_TYPES);
    expect(result.favicon).toBe(expected);
    expect(result.blocks[0].filepath).toBe(expected);
    expect(result.blocks[1].video.filepath).toBe(expected);
    expect(result.blocks[2].feature.filepath).toBe(expected);
    expect(result.blocks[3].feature.content).toBe(stored);
    expect(input).toEqual(pageWith(stored));
  });

  it('leaves a definition without blocks or page icon as it is', () => {
    const def = { title: 'x' };
    expect(resolveMediaPaths(def, '/p/a.folvaren', BLOCK_TYPES)).toBe(def);
  });
});
