import { describe, expect, it } from 'vitest';
import { hashForMediaName } from '../../shared/messages.js';
import { blockTypeRegistry } from '../../blocks/registry.js';
import { mediaName } from '../pagedef/index.js';
import { destinationFolder, publishPageBase, relativeMediaPath } from './publishPaths.js';
import { PublishMediaManager } from './publishMediaManager.js';

const manager = () =>
  new PublishMediaManager({
    typeRegistry: blockTypeRegistry,
    types: blockTypeRegistry.DEFAULT_BLOCK_TYPES,
    mimeTypes: { mp4: 'video/mp4' },
  });

describe('media names', () => {
  const code = (p) => hashForMediaName(p);
  it.each([
    ['C:\\Pics\\view.north.jpg', 'C:\\Site\\story.final.html', `view.north_${code('C:\\Pics\\view.north.jpg')}.jpg`],
    ['/home/ana/pics/cliff', '/home/ana/site/a.html', `cliff_${code('/home/ana/pics/cliff')}`],
    // already in the folder it is published to: no second code
    ['/home/ana/site/story_media/cliff_12345678.jpg', '/home/ana/site/story.html', 'cliff_12345678.jpg'],
    ['C:\\Site\\story_media\\cliff_12345678.jpg', 'C:\\Site\\story.final.html', 'cliff_12345678.jpg'],
    // a hash below 10,000,000 (4029329) still gives eight digits, as saving does
    ['/home/ana/pics/photo-1080.jpg', '/home/ana/site/story.html', 'photo-1080_04029329.jpg'],
    // a shorter code of an older copy is a code all the same
    ['/home/ana/site/story_media/photo-1080_4029329.jpg', '/home/ana/site/story.html', 'photo-1080_4029329.jpg'],
  ])('%s published to %s is named %s', (source, file, name) => {
    const { transfers } = manager().processFileCopies({ blocks: [{ type: 'bg-image', filepath: source }] }, file);
    expect(transfers[0].to.endsWith(name)).toBe(true);
    expect(transfers[0].to.slice(0, -name.length)).toMatch(/story_media[\\/]$|a_media\/$/);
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
    const name = (p) => mediaName(p, { mediaFolder: 'C:\\Site\\story_media' });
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

  it('publishes no held medium: no transfer, no address, named in `held`', () => {
    const def = {
      favicon: '__NOT_LOADED__:/home/ana/.ssh/icon.png',
      blocks: [
        { type: 'header', id: 'h', filepath: '__NOT_LOADED__:story_media/logo.png' },
        { type: 'bg-image', id: 'i', filepath: '/home/ana/pics/cliff.jpg' },
        { type: 'sidetext', id: 's', feature: { type: 'image', filepath: '__NOT_LOADED__:story_media/logo.png' } },
      ],
    };
    const { def: out, transfers, held } = manager().processFileCopies(def, '/home/ana/site/story.html');
    expect(transfers.map((transfer) => transfer.from)).toEqual(['/home/ana/pics/cliff.jpg']);
    expect(held).toEqual(['/home/ana/.ssh/icon.png', 'story_media/logo.png']);
    expect(out.favicon).toBe('');
    expect(out.blocks[0].src).toBe('');
    expect(out.blocks[2].feature.src).toBe('');
  });

  it('a page without media has no transfers', () => {
    expect(
      manager().processFileCopies({ blocks: [{ type: 'banner', content: 'x' }] }, '/tmp/a.html').transfers,
    ).toEqual([]);
  });

  it.each([
    ['mp4', 'video/mp4'],
    ['MP4', 'application/octet-stream'],
    [undefined, 'application/octet-stream'],
  ])('the media type of %s is %s', (ext, type) => {
    expect(manager().getMimeTypeFromExt(ext)).toBe(type);
  });
});
