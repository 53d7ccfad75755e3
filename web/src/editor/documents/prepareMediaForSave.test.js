import { describe, expect, it } from 'vitest';
import { hashForMediaName } from '../../shared/messages.js';
import { prepareMediaForSave, storedPathText } from './prepareMediaForSave.js';
import { blockTypeRegistry } from '../../blocks/registry.js';
import { fakeBackend } from './fakeDocuments.testutil.js';

const { MEDIA_MEMBERS } = blockTypeRegistry;

const WIN_PAGE = 'C:\\pages\\story.folvaren';
const SEA = 'D:\\pics\\sea.jpg';
const seaName = `sea_${hashForMediaName(SEA)}.jpg`;
const POSIX_PAGE = '/home/ana/pages/story.folvaren';
const LOGO = '/home/ana/pics/logo.png';
const logoName = `logo_${hashForMediaName(LOGO)}.png`;
const STORED_LOGO = `/home/ana/pages/story_media/${logoName}`;

const page = (...paths) => ({
  title: 'Story',
  blocks: paths.map((filepath, i) => ({ id: `b${i}`, type: 'header', filepath })),
});

describe('prepareMediaForSave', () => {
  it.each([
    {
      name: 'a new image is copied into the media folder and stored relative to the page',
      pagePath: WIN_PAGE,
      def: page(SEA),
      files: { [SEA]: { time: 100 } },
      paths: [`story_media/${seaName}`],
      transfers: [{ from: SEA, to: `C:\\pages\\story_media\\${seaName}` }],
    },
    {
      name: 'a copy as old as its source is not made again',
      pagePath: WIN_PAGE,
      def: page(SEA),
      files: { [SEA]: { time: 100 }, [`C:\\pages\\story_media\\${seaName}`]: { time: 100 } },
      paths: [`story_media/${seaName}`],
      transfers: [],
    },
    {
      name: 'a touched source is copied again',
      pagePath: WIN_PAGE,
      def: page(SEA),
      files: { [SEA]: { time: 200 }, [`C:\\pages\\story_media\\${seaName}`]: { time: 100 } },
      paths: [`story_media/${seaName}`],
      transfers: [{ from: SEA, to: `C:\\pages\\story_media\\${seaName}` }],
    },
    {
      name: 'a missing source is still scheduled, so the copy warns about it',
      pagePath: POSIX_PAGE,
      def: page(LOGO),
      files: {},
      paths: [`story_media/${logoName}`],
      transfers: [{ from: LOGO, to: STORED_LOGO }],
    },
    {
      name: 'a medium re-opened from the media folder keeps its name and is not copied',
      pagePath: POSIX_PAGE,
      def: page(STORED_LOGO),
      files: { [STORED_LOGO]: { time: 100 } },
      paths: [`story_media/${logoName}`],
      transfers: [],
    },
    {
      name: 'two blocks naming one source share one copy and one path',
      pagePath: POSIX_PAGE,
      def: page(LOGO, LOGO),
      files: { [LOGO]: { time: 100 } },
      paths: [`story_media/${logoName}`, `story_media/${logoName}`],
      transfers: [{ from: LOGO, to: STORED_LOGO }],
    },
    {
      // The hash of this path is 4029329: seven digits, written as eight.
      name: 'a source whose hash is small is named with an eight-digit code',
      pagePath: POSIX_PAGE,
      def: page('/home/ana/pics/photo-1080.jpg'),
      files: { '/home/ana/pics/photo-1080.jpg': { time: 100 } },
      paths: ['story_media/photo-1080_04029329.jpg'],
      transfers: [{ from: '/home/ana/pics/photo-1080.jpg', to: '/home/ana/pages/story_media/photo-1080_04029329.jpg' }],
    },
    {
      name: 'a medium an older save named with a shorter code keeps its name and is not copied',
      pagePath: POSIX_PAGE,
      def: page('/home/ana/pages/story_media/photo-1080_4029329.jpg'),
      files: { '/home/ana/pages/story_media/photo-1080_4029329.jpg': { time: 100 } },
      paths: ['story_media/photo-1080_4029329.jpg'],
      transfers: [],
    },
    {
      name: 'held media keep the text the page file stored, and are not copied',
      pagePath: POSIX_PAGE,
      def: page('__NOT_LOADED__:story_media/logo.png', '__NOT_LOADED__:/home/ana/.ssh/id_rsa', LOGO),
      files: { '/home/ana/.ssh/id_rsa': { time: 100 }, [LOGO]: { time: 100 } },
      paths: ['story_media/logo.png', '/home/ana/.ssh/id_rsa', `story_media/${logoName}`],
      transfers: [{ from: LOGO, to: STORED_LOGO }],
    },
    {
      name: 'held media alone: their texts, nothing asked of the backend',
      pagePath: POSIX_PAGE,
      def: page('__NOT_LOADED__:../secret.png'),
      files: {},
      paths: ['../secret.png'],
      transfers: [],
    },
    {
      name: 'relative and placeholder paths stay as they are',
      pagePath: POSIX_PAGE,
      def: page('story_media/old.png', '__PLACEHOLDER__'),
      files: {},
      paths: ['story_media/old.png', '__PLACEHOLDER__'],
      transfers: [],
    },
  ])('$name', async ({ pagePath, def, files, paths, transfers }) => {
    const before = structuredClone(def);
    const result = await prepareMediaForSave(def, pagePath, fakeBackend(files), MEDIA_MEMBERS);
    expect(result.definition.blocks.map((b) => b.filepath)).toEqual(paths);
    expect(result.transfers).toEqual(transfers);
    expect(def).toEqual(before);
  });

  it('visits the page icon, video and featured image as well, in field order', async () => {
    const icon = '/home/ana/pics/icon.png';
    const video = '/home/ana/pics/sea.mp4';
    const feature = '/home/ana/pics/map.webp';
    const def = {
      favicon: icon,
      blocks: [
        { id: 'v', type: 'bg-video', video: { filepath: video } },
        { id: 's', type: 'sidetext', feature: { type: 'image', filepath: feature } },
      ],
    };
    const { definition, transfers } = await prepareMediaForSave(def, POSIX_PAGE, fakeBackend(), MEDIA_MEMBERS);
    expect(transfers.map((t) => t.from)).toEqual([icon, video, feature]);
    expect(definition.favicon).toBe(`story_media/icon_${hashForMediaName(icon)}.png`);
    expect(definition.blocks[0].video.filepath).toBe(`story_media/sea_${hashForMediaName(video)}.mp4`);
    expect(definition.blocks[1].feature.filepath).toBe(`story_media/map_${hashForMediaName(feature)}.webp`);
  });

  it.each([
    ['/home/ana/pages/story_media/logo.png', 'story_media/logo.png'],
    ['/home/ana/pages/story_media/img/logo.png', 'story_media/img/logo.png'],
    ['/home/ana/pages/logo.png', '/home/ana/pages/logo.png'],
    ['/home/ana/other_media/logo.png', '/home/ana/other_media/logo.png'],
  ])('a path kept without a copy, %s, is stored as %s', (path, text) => {
    expect(storedPathText(POSIX_PAGE)(path)).toBe(text);
  });

  it('asks nothing of the backend for a page without absolute media', async () => {
    const backend = fakeBackend();
    await prepareMediaForSave(page('story_media/a.png'), POSIX_PAGE, backend, MEDIA_MEMBERS);
    expect(backend.getFilesModifiedTime).not.toHaveBeenCalled();
    expect(backend.listDirectory).not.toHaveBeenCalled();
  });
});
