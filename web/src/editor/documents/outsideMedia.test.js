import { describe, expect, it, vi } from 'vitest';
import { holdMediaLeavingFolders, holdOutsideMedia, normalisePath } from './outsideMedia.js';
import { blockTypeRegistry } from '../../blocks/registry.js';

const { MEDIA_MEMBERS } = blockTypeRegistry;
import { fakeRealPaths } from './fakeDocuments.testutil.js';

const page = '/home/ann/pages/story.folvaren';
const header = (filepath) => ({ type: 'header', id: 'h', filepath });
const held = (text) => `__NOT_LOADED__:${text}`;

// The links an archive unpacked into /home/ann can carry.
const links = {
  '/home/ann/pages/story_media/logo.png': '/home/ann/.ssh/id_rsa',
  '/home/ann/pages/story_media/chain.png': '/home/ann/pages/story_media/logo.png',
  '/home/ann/pages/story_media/inside.png': '/home/ann/pages/photos/harbour.jpg',
  '/home/ann/pages/photos/away': '/mnt/photos',
  '/home/ann/linked': '/home/ann/pages',
};
const missing = ['/home/ann/pages/story_media/gone.png'];

describe('media outside the page folder', () => {
  it.each([
    ['story_media/own.png', '/home/ann/pages/story_media/own.png'],
    ['/home/ann/pages/story_media/own.png', '/home/ann/pages/story_media/own.png'],
    ['/home/ann/pages/photos/harbour.jpg', '/home/ann/pages/photos/harbour.jpg'],
    // a link whose target stays in the folder
    ['story_media/inside.png', '/home/ann/pages/story_media/inside.png'],
    ['/home/ann/pages/story_media/../../.ssh/id_rsa', null],
    ['/home/ann/.ssh/id_rsa', null],
    ['/home/ann/pages-private/x.png', null],
    ['/dev/zero', null],
    ['../secret.png', null],
    ['secret.png', null],
    ['other_media/x.png', null],
    // symbolic links in the folder that lead out of it, directly, through
    // another link, or through a linked folder on the way
    ['story_media/logo.png', null],
    ['story_media/chain.png', null],
    ['/home/ann/pages/photos/away/boat.jpg', null],
    // nothing there: nothing known to be inside
    ['story_media/gone.png', null],
    // a value that looks held is some text like any other, kept exactly
    [held('/etc/passwd'), null],
  ])('%s is used as %s', async (stored, used) => {
    const realPaths = fakeRealPaths(links, missing);
    const { definition, outside } = await holdOutsideMedia(
      { blocks: [header(stored)] },
      page,
      realPaths,
      MEDIA_MEMBERS,
    );
    expect(definition.blocks[0].filepath).toBe(used ?? held(stored));
    expect(outside).toEqual(used ? [] : [stored]);
  });

  it('keeps the placeholder of old pages and asks nothing for a page without media inside', async () => {
    const realPaths = vi.fn(fakeRealPaths());
    const { definition, outside } = await holdOutsideMedia(
      { blocks: [header('__PLACEHOLDER__'), header('/etc/passwd')] },
      page,
      realPaths,
      MEDIA_MEMBERS,
    );
    expect(definition.blocks.map((block) => block.filepath)).toEqual(['__PLACEHOLDER__', held('/etc/passwd')]);
    expect(outside).toEqual(['/etc/passwd']);
    expect(realPaths).not.toHaveBeenCalled();
  });

  it('compares the folder by its real path too: a page opened through a linked folder keeps its media', async () => {
    const realPaths = vi.fn(fakeRealPaths(links));
    const { definition, outside } = await holdOutsideMedia(
      { blocks: [header('story_media/own.png'), header('story_media/logo.png')] },
      '/home/ann/linked/story.folvaren',
      realPaths,
      MEDIA_MEMBERS,
    );
    expect(definition.blocks.map((block) => block.filepath)).toEqual([
      '/home/ann/linked/story_media/own.png',
      held('story_media/logo.png'),
    ]);
    expect(outside).toEqual(['story_media/logo.png']);
    // one call, the folder first
    expect(realPaths.mock.calls).toEqual([
      [['/home/ann/linked', '/home/ann/linked/story_media/own.png', '/home/ann/linked/story_media/logo.png']],
    ]);
  });

  it.each([
    ['the service fails', async () => Promise.reject(new Error('Command not allowed'))],
    ['the service answers something else', async () => ({ paths: [] })],
    ['the folder has no real path', async (paths) => paths.map((path, i) => (i === 0 ? null : path))],
  ])('holds every medium when %s', async (_name, realPaths) => {
    const { definition } = await holdOutsideMedia(
      { blocks: [header('story_media/own.png')] },
      page,
      realPaths,
      MEDIA_MEMBERS,
    );
    expect(definition.blocks[0].filepath).toBe(held('story_media/own.png'));
  });

  it('holds every media field, names each text once and leaves the rest of the page alone', async () => {
    const original = {
      title: 'Trip',
      favicon: '/etc/passwd',
      blocks: [
        header('/etc/passwd'),
        { type: 'bg-video', id: 'v', video: { filepath: 'story_media/sea.mp4', loop: true } },
        { type: 'sidetext', id: 's', feature: { type: 'image', filepath: 'C:\\Users\\ann\\key.png' } },
        { type: 'sidetext', id: 't', feature: { type: 'text', content: 'story_media/sea.mp4' } },
      ],
    };
    const before = structuredClone(original);
    const { definition, outside } = await holdOutsideMedia(original, page, fakeRealPaths(), MEDIA_MEMBERS);
    expect(outside).toEqual(['/etc/passwd', 'C:\\Users\\ann\\key.png']);
    expect(definition.favicon).toBe(held('/etc/passwd'));
    expect(definition.blocks[1].video).toEqual({ filepath: '/home/ann/pages/story_media/sea.mp4', loop: true });
    expect(definition.blocks[2].feature.filepath).toBe(held('C:\\Users\\ann\\key.png'));
    expect(definition.blocks[3].feature).toEqual(original.blocks[3].feature);
    expect(original).toEqual(before);
  });

  it('understands page files from Windows', async () => {
    const { outside } = await holdOutsideMedia(
      { blocks: [header('C:\\pages\\story_media\\a.png'), header('C:\\pages\\..\\b.png')] },
      'C:\\pages\\story.folvaren',
      fakeRealPaths(),
      MEDIA_MEMBERS,
    );
    expect(outside).toEqual(['C:\\pages\\..\\b.png']);
    expect(normalisePath('\\\\server\\share\\.\\x\\..\\y')).toBe('/server/share/y');
  });
});

describe('media leading out of the folder when saving or publishing', () => {
  const definition = () => ({
    favicon: '/home/ann/pics/icon.png',
    blocks: [
      header('/home/ann/pages/story_media/logo.png'),
      header('/home/ann/pages/story_media/own.png'),
      header('/home/ann/away/story_media/logo.png'),
      header(held('story_media/old.png')),
    ],
  });

  it('holds the media of the named pages folders that lead out of them, with the text given', async () => {
    const realPaths = vi.fn(fakeRealPaths({ ...links, '/home/ann/away/story_media/logo.png': '/etc/passwd' }));
    const storedText = (path) => `kept ${path}`;
    const result = await holdMediaLeavingFolders(definition(), [page, null], realPaths, MEDIA_MEMBERS, storedText);
    expect(result.held).toEqual(['/home/ann/pages/story_media/logo.png']);
    expect(result.definition.blocks.map((block) => block.filepath)).toEqual([
      held('kept /home/ann/pages/story_media/logo.png'),
      '/home/ann/pages/story_media/own.png',
      '/home/ann/away/story_media/logo.png',
      held('story_media/old.png'),
    ]);
    expect(result.definition.favicon).toBe('/home/ann/pics/icon.png');

    const both = await holdMediaLeavingFolders(
      definition(),
      [page, '/home/ann/away/story.folvaren'],
      realPaths,
      MEDIA_MEMBERS,
    );
    expect(both.held).toEqual(['/home/ann/pages/story_media/logo.png', '/home/ann/away/story_media/logo.png']);
  });

  it('leaves a page alone, without asking, when no medium lies in those folders', async () => {
    const realPaths = vi.fn(fakeRealPaths(links));
    const original = definition();
    const result = await holdMediaLeavingFolders(original, ['/srv/site/story.folvaren'], realPaths, MEDIA_MEMBERS);
    expect(result).toEqual({ definition: original, held: [] });
    expect(realPaths).not.toHaveBeenCalled();
  });
});
