import { describe, expect, it } from 'vitest';
import { hashForMediaName } from '../messages.js';
import { DEFAULT_BLOCK_TYPES } from '../webworker/blockTypes.js';
import { mediaName } from './mediaName.js';
import { destinationFolder, publishPageBase, relativeMediaPath } from './publishPaths.js';
import { PublishMediaManager } from './publishMediaManager.js';

const manager = () => new PublishMediaManager({ types: DEFAULT_BLOCK_TYPES, mimeTypes: { mp4: 'video/mp4' } });

describe('media names', () => {
  it.each([
    ['D:\\Pics\\view.north.jpg', `view.north_${hashForMediaName('D:\\Pics\\view.north.jpg')}.jpg`],
    ['/home/ana/pics/cliff', `cliff_${hashForMediaName('/home/ana/pics/cliff')}`],
    ['C:\\Pages\\trip_media\\cliff_12345678.jpg', 'cliff_12345678.jpg'],
    ['\\\\server\\share\\a_1234567.png', `a_1234567_${hashForMediaName('\\\\server\\share\\a_1234567.png')}.png`],
    ['__PLACEHOLDER__', `__PLACEHOLDER___${hashForMediaName('__PLACEHOLDER__')}`],
  ])('%s is published as %s', (source, name) => {
    expect(mediaName(source)).toBe(name);
  });
});

describe('published file places', () => {
  it.each([
    ['C:\\Site\\story.final.html', 'story', 'C:\\Site\\story_media\\'],
    ['/home/ana/site/story.final.html', 'story', '/home/ana/site/story_media/'],
    ['/home/ana/index', 'index', '/home/ana/index_media/'],
  ])('%s: page base %s, media in %s', (file, base, folder) => {
    expect(publishPageBase(file)).toBe(base);
    expect(destinationFolder(file)).toBe(folder);
    expect(relativeMediaPath(file, 'a.jpg')).toBe(`${base}_media/a.jpg`);
  });
});

describe('media rewriting', () => {
  it('one transfer per source, favicon first, then blocks in page order', () => {
    const def = {
      favicon: 'C:\\icons\\fav.png',
      blocks: [
        { type: 'header', id: 'h', filepath: 'C:\\pics\\logo.png' },
        { type: 'bg-image', id: 'i1', filepath: 'C:\\pics\\cliff.jpg' },
        { type: 'bg-video', id: 'v', video: { filepath: 'C:\\vid\\sea.mp4', ext: 'mp4' } },
        { type: 'sidetext', id: 's1', feature: { type: 'image', filepath: 'C:\\pics\\cliff.jpg' } },
        { type: 'sidetext', id: 's2', feature: { type: 'text', content: 'x', filepath: 'C:\\pics\\stale.jpg' } },
        { type: 'banner', id: 'b', filepath: 'C:\\pics\\ignored.jpg' },
        { type: 'bg-image', id: 'i2', filepath: '' },
      ],
    };
    const { def: out, transfers } = manager().processFileCopies(def, 'C:\\Site\\story.final.html');
    const name = (p) => mediaName(p);
    expect(transfers).toEqual([
      { from: 'C:\\icons\\fav.png', to: `C:\\Site\\story_media\\${name('C:\\icons\\fav.png')}` },
      { from: 'C:\\pics\\logo.png', to: `C:\\Site\\story_media\\${name('C:\\pics\\logo.png')}` },
      { from: 'C:\\pics\\cliff.jpg', to: `C:\\Site\\story_media\\${name('C:\\pics\\cliff.jpg')}` },
      { from: 'C:\\vid\\sea.mp4', to: `C:\\Site\\story_media\\${name('C:\\vid\\sea.mp4')}` },
    ]);
    expect(out.favicon).toBe(`story_media/${name('C:\\icons\\fav.png')}`);
    expect(out.blocks[1].src).toBe(`story_media/${name('C:\\pics\\cliff.jpg')}`);
    expect(out.blocks[3].feature.src).toBe(out.blocks[1].src);
    expect(out.blocks[2].video.src).toBe(`story_media/${name('C:\\vid\\sea.mp4')}`);
    expect(out.blocks[1].filepath).toBe('C:\\pics\\cliff.jpg');
    expect(out.blocks[4].feature).not.toHaveProperty('src');
    expect(out.blocks[5]).not.toHaveProperty('src');
    expect(out.blocks[6]).not.toHaveProperty('src');
  });

  it('a page without media has no transfers', () => {
    expect(manager().processFileCopies({ blocks: [{ type: 'banner', content: 'x' }] }, '/tmp/a.html').transfers).toEqual([]);
  });

  it.each([['mp4', 'video/mp4'], ['MP4', 'application/octet-stream'], [undefined, 'application/octet-stream']])(
    'the media type of %s is %s', (ext, type) => {
      expect(manager().getMimeTypeFromExt(ext)).toBe(type);
    },
  );
});
