import { describe, expect, it } from 'vitest';
import { baseName, extensionOf, isAbsolutePath, mediaFolderOf, toForwardSlashes } from './paths.js';

describe('baseName', () => {
  it.each([
    ['', false, ''],
    ['/home/ana/pages/story.folvaren', false, 'story.folvaren'],
    ['/home/ana/pages/story.folvaren', true, 'story'],
    ['C:\\pages\\story.folvaren', true, 'story'],
    ['story.tar.gz', true, 'story.tar'],
    ['/home/ana/pages/README', true, ''],
    ['plain', false, 'plain'],
  ])('%j (drop extension %s) is %j', (path, drop, expected) => {
    expect(baseName(path, drop)).toBe(expected);
  });
});

describe('extensionOf', () => {
  it.each([
    ['/media/logo.png', 'png'],
    ['C:\\media\\clip.WEBM', 'WEBM'],
    ['/media/archive.tar.gz', 'gz'],
    ['/media/noext', 'noext'],
  ])('%j is %j', (path, expected) => {
    expect(extensionOf(path)).toBe(expected);
  });
});

describe('mediaFolderOf', () => {
  it.each([
    ['C:\\pages\\story.folvaren', 'story_media', 'C:\\pages\\story_media\\'],
    ['C:\\pages\\story_media\\story.folvaren', 'story_media', 'C:\\pages\\story_media\\'],
    ['/home/ana/pages/story.folvaren', 'story_media', '/home/ana/pages/story_media/'],
    ['/home/ana/story_media/story.folvaren', 'story_media', '/home/ana/story_media/'],
    ['C:/pages/story.folvaren', 'story_media', 'C:/pages/story_media/'],
    ['/home/ana/page.html', undefined, '/home/ana/media/'],
    ['story.folvaren', 'story_media', 'story_media/'],
  ])('%j with %j is %j', (path, folder, expected) => {
    expect(mediaFolderOf(path, folder)).toBe(expected);
  });
});

describe('isAbsolutePath', () => {
  it.each([
    ['/home/ana/story.folvaren', true],
    ['C:\\pages\\story.folvaren', true],
    ['\\\\server\\share\\story.folvaren', true],
    ['story_media/logo.png', false],
    ['C:relative', false],
    ['', false],
    [undefined, false],
  ])('%j is %s', (path, expected) => {
    expect(isAbsolutePath(path)).toBe(expected);
  });
});

describe('toForwardSlashes', () => {
  it('turns every backslash into a slash', () => {
    expect(toForwardSlashes('story_media\\a\\b.png')).toBe('story_media/a/b.png');
  });
});
