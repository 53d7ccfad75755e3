import { describe, expect, it } from 'vitest';
import { holdOutsideMedia, normalisePath } from './outsideMedia.js';

const page = '/home/ann/pages/story.folvaren';
const header = (filepath) => ({ type: 'header', id: 'h', filepath });

describe('media outside the page folder', () => {
  it.each([
    ['/home/ann/pages/story_media/logo.png', true],
    ['/home/ann/pages/photos/harbour.jpg', true],
    ['/home/ann/pages/story_media/../../.ssh/id_rsa', false],
    ['/home/ann/.ssh/id_rsa', false],
    ['/home/ann/pages-private/x.png', false],
    ['/dev/zero', false],
    ['../secret.png', false],
    ['secret.png', false],
    ['__PLACEHOLDER__', true],
  ])('%s is kept: %s', (filepath, kept) => {
    const { definition, outside } = holdOutsideMedia({ blocks: [header(filepath)] }, page);
    expect(definition.blocks[0].filepath).toBe(kept ? filepath : '__PLACEHOLDER__');
    expect(outside).toEqual(kept ? [] : [filepath]);
  });

  it('holds every media field, names each path once and leaves the rest of the page alone', () => {
    const original = {
      title: 'Trip',
      favicon: '/etc/passwd',
      blocks: [
        header('/etc/passwd'),
        { type: 'bg-video', id: 'v', video: { filepath: '/home/ann/pages/story_media/sea.mp4', loop: true } },
        { type: 'sidetext', id: 's', feature: { type: 'image', filepath: 'C:\\Users\\ann\\key.png' } },
      ],
    };
    const { definition, outside } = holdOutsideMedia(original, page);
    expect(outside).toEqual(['/etc/passwd', 'C:\\Users\\ann\\key.png']);
    expect(definition.favicon).toBe('__PLACEHOLDER__');
    expect(definition.blocks[1].video).toEqual(original.blocks[1].video);
    expect(definition.blocks[2].feature.filepath).toBe('__PLACEHOLDER__');
    expect(original.favicon).toBe('/etc/passwd');
  });

  it('understands page files from Windows', () => {
    const { outside } = holdOutsideMedia(
      { blocks: [header('C:\\pages\\story_media\\a.png'), header('C:\\pages\\..\\b.png')] },
      'C:\\pages\\story.folvaren',
    );
    expect(outside).toEqual(['C:\\pages\\..\\b.png']);
    expect(normalisePath('\\\\server\\share\\.\\x\\..\\y')).toBe('/server/share/y');
  });
});
