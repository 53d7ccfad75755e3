import { describe, expect, it } from 'vitest';
import { hashForMediaName } from '../../shared/messages.js';
import { mediaAddress, mediaName } from './media.js';

const code = (path) => hashForMediaName(path);

describe('media names', () => {
  it.each([
    ['D:\\Pics\\cliff.view.jpg', undefined, `cliff.view_${code('D:\\Pics\\cliff.view.jpg')}.jpg`],
    ['/home/ann/pics/cliff.view.jpg', undefined, `cliff.view_${code('/home/ann/pics/cliff.view.jpg')}.jpg`],
    ['/home/ann/pics/README', undefined, `README_${code('/home/ann/pics/README')}`],
    // already coded and already in this page's media folder: kept
    ['/p/trip_media/cliff_12345678.jpg', '/p/trip_media', 'cliff_12345678.jpg'],
    ['C:\\p\\trip_media\\cliff_12345678.jpg', 'C:\\p\\trip_media\\', 'cliff_12345678.jpg'],
    // looks coded but lies elsewhere: named like any other file
    ['/a/cliff_12345678.jpg', '/p/trip_media', `cliff_12345678_${code('/a/cliff_12345678.jpg')}.jpg`],
    ['/a/cliff_12345678.jpg', undefined, `cliff_12345678_${code('/a/cliff_12345678.jpg')}.jpg`],
    // in the media folder but not coded: named by the rule
    ['/p/trip_media/cliff.jpg', '/p/trip_media', `cliff_${code('/p/trip_media/cliff.jpg')}.jpg`],
  ])('%s (media folder %s) -> %s', (source, mediaFolder, expected) => {
    expect(mediaName(source, { mediaFolder })).toBe(expected);
  });

  it('gives different names to coded sources of the same name in different folders', () => {
    const a = mediaName('/a/x_12345678.jpg', { mediaFolder: '/p/page_media' });
    const b = mediaName('/b/x_12345678.jpg', { mediaFolder: '/p/page_media' });
    expect(a).not.toBe(b);
  });

  // The hash of this path is 4029329: seven digits, written as eight.
  const SHORT = '/home/ana/pics/photo-1080.jpg';

  it('gives a path with a small hash an eight-digit code, which the keep rule recognises', () => {
    const name = mediaName(SHORT);
    expect(name).toBe('photo-1080_04029329.jpg');
    expect(mediaName(`/p/trip_media/${name}`, { mediaFolder: '/p/trip_media' })).toBe(name);
  });

  it.each([
    // the shorter codes page folders hold from before codes had eight digits
    ['/p/trip_media/photo-1080_4029329.jpg', 'photo-1080_4029329.jpg'],
    ['C:\\p\\trip_media\\view-540_835370.jpg', 'view-540_835370.jpg'],
    ['/p/trip_media/a_0', 'a_0'],
  ])('keeps the shorter code of %s in its media folder', (source, name) => {
    const folder = source.includes('\\') ? 'C:\\p\\trip_media' : '/p/trip_media';
    expect(mediaName(source, { mediaFolder: folder })).toBe(name);
  });

  it('does not take nine digits, or a short code elsewhere, for a code', () => {
    const nine = '/p/trip_media/cliff_123456789.jpg';
    expect(mediaName(nine, { mediaFolder: '/p/trip_media' })).toBe(`cliff_123456789_${code(nine)}.jpg`);
    expect(mediaName('/a/cliff_1234.jpg', { mediaFolder: '/p/trip_media' })).toBe(
      `cliff_1234_${code('/a/cliff_1234.jpg')}.jpg`,
    );
  });
});

describe('media addresses in markup', () => {
  it.each([
    ['trip_media/cliff_1.jpg', 'trip_media/cliff_1.jpg'],
    ['trip_media/my photo#1.jpg', 'trip_media/my%20photo%231.jpg'],
    ["trip_media/it's 100%.png", 'trip_media/it%27s%20100%25.png'],
    ['my trip_media/(a).webp', 'my%20trip_media/%28a%29.webp'],
    ['trip_media/caf\u00e9.jpg', 'trip_media/caf%C3%A9.jpg'],
  ])('%s -> %s', (path, expected) => {
    expect(mediaAddress(path)).toBe(expected);
  });
});
