// @vitest-environment jsdom
import { afterEach, describe, expect, it, vi } from 'vitest';
import { MediaManager } from './MediaManager.js';
import { PLACEHOLDER_IMAGE } from './placeholder.js';
import { ReadLimitError } from '../backend/fileTooLarge.js';
import { heldMediaPath } from '../../model/pagedef/heldMedia.js';
import { BLOCK_TYPES } from '../testing/fixtures.js';
import { blockTypeRegistry } from '../../blocks/registry.js';

const blockTypes = BLOCK_TYPES;

function managerReading(files) {
  const reader = vi.fn(async (path) => {
    if (Object.hasOwn(files, path)) return files[path];
    throw 'No such file or directory (os error 2)';
  });
  return { manager: new MediaManager(blockTypeRegistry, blockTypes, reader), reader };
}

afterEach(() => vi.restoreAllMocks());

describe('MediaManager.loadMedia', () => {
  it('builds a data address from the extension and caches it', async () => {
    const { manager, reader } = managerReading({ '/m/logo.png': 'AAA' });
    expect(await manager.loadMedia('/m/logo.png')).toBe('data:image/png;base64,AAA');
    expect(await manager.loadMedia('/m/logo.png')).toBe('data:image/png;base64,AAA');
    expect(reader).toHaveBeenCalledTimes(1);
  });

  it('reads a medium once when it is asked for several times at once', async () => {
    const { manager, reader } = managerReading({ '/m/a.jpg': 'QQ' });
    const all = await Promise.all([manager.loadMedia('/m/a.jpg'), manager.loadMedia('/m/a.jpg')]);
    expect(all).toEqual(['data:image/jpeg;base64,QQ', 'data:image/jpeg;base64,QQ']);
    expect(reader).toHaveBeenCalledTimes(1);
  });

  it('gives an upper-case extension the generic type', async () => {
    const { manager } = managerReading({ '/m/PHOTO.JPG': 'Zg' });
    expect(await manager.loadMedia('/m/PHOTO.JPG')).toBe('data:application/octet-stream;base64,Zg');
  });

  it('gives the placeholder for a missing file, warns once and does not read it again', async () => {
    const warn = vi.spyOn(console, 'warn').mockImplementation(() => {});
    const { manager, reader } = managerReading({});
    expect(await manager.loadMedia('/m/gone.png')).toBe(PLACEHOLDER_IMAGE);
    expect(await manager.loadMedia('/m/gone.png')).toBe(PLACEHOLDER_IMAGE);
    expect(reader).toHaveBeenCalledTimes(1);
    expect(warn).toHaveBeenCalledWith('Failed to load media (/m/gone.png):', 'No such file or directory (os error 2)');
  });

  it('answers the placeholder path and held paths without reading, and clear() forgets the cache', async () => {
    const { manager, reader } = managerReading({ '/m/a.webp': 'UklG', '/home/ann/.ssh/id_rsa': 'c2VjcmV0' });
    expect(await manager.loadMedia('__PLACEHOLDER__')).toBe(PLACEHOLDER_IMAGE);
    expect(await manager.loadMedia(heldMediaPath('/home/ann/.ssh/id_rsa'))).toBe(PLACEHOLDER_IMAGE);
    expect(await manager.loadMedia(heldMediaPath('story_media/a.webp'))).toBe(PLACEHOLDER_IMAGE);
    await manager.loadMedia('/m/a.webp');
    manager.clear();
    await manager.loadMedia('/m/a.webp');
    expect(reader.mock.calls.map(([path]) => path)).toEqual(['/m/a.webp', '/m/a.webp']);
  });

  it('uses a reader given for one call', async () => {
    const { manager, reader } = managerReading({});
    const other = vi.fn(async () => 'T0s');
    expect(await manager.loadMedia('/m/clip.mp4', other)).toBe('data:video/mp4;base64,T0s');
    expect(reader).not.toHaveBeenCalled();
  });
});

describe('MediaManager and media too large to show', () => {
  const TOO_LARGE = 'File too large: 2147483648 bytes, the limit is 134217728 bytes';

  // A reader of `files` (path -> Base64 text, or a failure to throw) that
  // stops past the bytes it is given, as the backend's does, and counts the
  // reads it has in hand at once.
  function countingReader(files) {
    const reading = { now: 0, most: 0 };
    const reader = vi.fn(async (path, maxBytes) => {
      reading.most = Math.max(reading.most, ++reading.now);
      await new Promise((resolve) => setTimeout(resolve, 0));
      reading.now -= 1;
      if (files[path] instanceof Error) throw files[path];
      if ((files[path].length * 3) / 4 > maxBytes) throw new ReadLimitError(maxBytes);
      return files[path];
    });
    return { reader, reading };
  }

  it('shows a medium refused for its size as the placeholder and tells the listeners its size and limit', async () => {
    vi.spyOn(console, 'warn').mockImplementation(() => {});
    const { reader } = countingReader({ '/m/huge.png': new Error(TOO_LARGE), '/m/gone.png': new Error('gone') });
    const manager = new MediaManager(blockTypeRegistry, blockTypes, reader);
    const told = [];
    const stop = manager.onRefused((refused) => told.push(refused));
    expect(await manager.loadMedia('/m/huge.png')).toBe(PLACEHOLDER_IMAGE);
    expect(await manager.loadMedia('/m/gone.png')).toBe(PLACEHOLDER_IMAGE);
    const refusal = { path: '/m/huge.png', reason: 'too-large', size: 2147483648, limit: 134217728 };
    expect(told).toEqual([[refusal]]);
    stop();
    manager.clear();
    expect(manager.refused).toEqual([]);
  });

  it('reads small media side by side', async () => {
    const files = { '/m/a.png': 'AAAA', '/m/b.png': 'BBBB', '/m/c.png': 'CCCC' };
    const { reader, reading } = countingReader(files);
    const manager = new MediaManager(blockTypeRegistry, blockTypes, reader, new Map(), { smallBytes: 3 });
    await Promise.all(Object.keys(files).map((path) => manager.loadMedia(path)));
    expect(reading.most).toBe(3);
  });

  it('shows every medium of a page of many small ones, however many are read at once', async () => {
    vi.spyOn(console, 'warn').mockImplementation(() => {});
    // Room for four small reads side by side, and none beside them; twelve
    // media of 3 bytes each make 36 of the page's 48.
    const files = Object.fromEntries(Array.from({ length: 12 }, (_, i) => [`/m/${i}.png`, 'AAAA']));
    const { reader, reading } = countingReader(files);
    const manager = new MediaManager(blockTypeRegistry, blockTypes, reader, new Map(), {
      pageMediaBytes: 48,
      smallBytes: 12,
    });
    const shown = await Promise.all(Object.keys(files).map((path) => manager.loadMedia(path)));
    expect(shown.every((address) => address === 'data:image/png;base64,AAAA')).toBe(true);
    expect(manager.refused).toEqual([]);
    // Side by side, as many as there is room for, and never one by one.
    expect(reading.most).toBe(4);
    expect(reader.mock.calls.every(([, maxBytes]) => maxBytes === 12)).toBe(true);
  });

  it("reads a larger medium whole with what the page's media may still hold, and none past it, until clear()", async () => {
    vi.spyOn(console, 'warn').mockImplementation(() => {});
    // 4 Base64 characters are 3 bytes, 8 are 6; the page may hold 10.
    const files = { '/m/small.png': 'AAAA', '/m/large.png': 'BBBBBBBB', '/m/more.png': 'CCCCCCCC' };
    const { reader } = countingReader(files);
    const manager = new MediaManager(blockTypeRegistry, blockTypes, reader, new Map(), {
      pageMediaBytes: 10,
      smallBytes: 3,
    });
    const told = [];
    manager.onRefused((refused) => told.push(refused));
    expect(await manager.loadMedia('/m/small.png')).toBe('data:image/png;base64,AAAA');
    expect(await manager.loadMedia('/m/large.png')).toBe('data:image/png;base64,BBBBBBBB');
    expect(await manager.loadMedia('/m/more.png')).toBe(PLACEHOLDER_IMAGE);
    expect(reader.mock.calls).toEqual([
      ['/m/small.png', 3],
      ['/m/large.png', 3],
      ['/m/large.png', 7],
      ['/m/more.png', 1],
    ]);
    expect(told).toEqual([[{ path: '/m/more.png', reason: 'page-media', limit: 10 }]]);

    manager.clear();
    expect(await manager.loadMedia('/m/more.png')).toBe('data:image/png;base64,CCCCCCCC');
  });
});

describe('MediaManager.stripMedia and restoreMedia', () => {
  const definition = () => ({
    title: 'Story',
    blocks: [
      { type: 'header', id: 'h', filepath: '/m/logo.png', src: 'data:x' },
      { type: 'bg-video', id: 'v', video: { filepath: '/m/clip.webm', src: 'data:y', loop: true } },
      { type: 'sidetext', id: 's1', feature: { type: 'image', filepath: '/m/side.jpg', src: 'data:z' } },
      { type: 'sidetext-right', id: 's2', feature: { type: 'webmap91', content: { id: 'map', src: 'keep' } } },
      { type: 'sidetext', id: 's3', feature: { type: 'text', content: 'words', src: 'keep' } },
      { type: 'centred', id: 'c', src: 'not media' },
    ],
  });

  it('removes the source fields of media-bearing blocks only, without touching the input', () => {
    const { manager } = managerReading({});
    const input = definition();
    const stripped = manager.stripMedia(input);
    expect(stripped.blocks[0]).toEqual({ type: 'header', id: 'h', filepath: '/m/logo.png' });
    expect(stripped.blocks[1].video).toEqual({ filepath: '/m/clip.webm', loop: true });
    expect(stripped.blocks[2].feature).toEqual({ type: 'image', filepath: '/m/side.jpg' });
    expect(stripped.blocks[3]).toBe(input.blocks[3]);
    expect(stripped.blocks[4]).toBe(input.blocks[4]);
    expect(stripped.blocks[5]).toBe(input.blocks[5]);
    expect(input).toEqual(definition());
  });

  it('returns a definition without blocks unchanged', () => {
    const { manager } = managerReading({});
    const bare = { title: 'x' };
    expect(manager.stripMedia(bare)).toBe(bare);
  });

  it('fills missing sources in place and keeps existing ones', async () => {
    const { manager } = managerReading({ '/m/logo.png': 'TE9HTw', '/m/clip.webm': 'VklE' });
    const input = manager.stripMedia(definition());
    input.blocks[2].feature.src = 'data:already';
    const restored = await manager.restoreMedia(input);
    expect(restored).toBe(input);
    expect(input.blocks[0].src).toBe('data:image/png;base64,TE9HTw');
    expect(input.blocks[1].video.src).toBe('data:video/webm;base64,VklE');
    expect(input.blocks[2].feature.src).toBe('data:already');
  });
});

describe('MediaManager.inlineMedia', () => {
  it('puts each block medium into its own element and leaves other marks alone', async () => {
    const { manager } = managerReading({ '/m/logo.png': 'TE9HTw' });
    const html = {
      head: { title: 'Story' },
      body:
        '<header class="block" data-block-id="h"><img src="{SRC}"><img src="{SRC}"></header>' +
        '<section class="block" data-block-id="other"><img src="{SRC}"></section>',
    };
    const def = {
      blocks: [
        { type: 'header', id: 'h', filepath: '/m/logo.png' },
        { type: 'bg-image', id: 'gone', filepath: '/m/x.png' },
      ],
    };
    const result = await manager.inlineMedia(html, def);
    expect(result.head).toBe(html.head);
    expect(result.body).toBe(
      '<header class="block" data-block-id="h"><img src="data:image/png;base64,TE9HTw"><img src="data:image/png;base64,TE9HTw"></header>' +
        '<section class="block" data-block-id="other"><img src="{SRC}"></section>',
    );
  });

  const LOGO = 'data:image/png;base64,TE9HTw';
  const LAKE = 'data:image/jpeg;base64,TEFLRQ';
  const mediaBlocks = [
    { type: 'header', id: 'h', filepath: '/m/logo.png' },
    { type: 'centred', id: 'c', content: 'text' },
    { type: 'bg-image', id: 'l"1', filepath: '/m/lake.jpg' },
  ];

  it.each([
    [
      "each block's marks, the markup otherwise as it came",
      '<header class="block" data-block-id="h"><img src="{SRC}"/></header>\n<section data-block-id="c"><p>text</p></section>\n' +
        '<section data-block-id="l&quot;1" style="background-image: url({SRC})"></section>',
      `<header class="block" data-block-id="h"><img src="${LOGO}"/></header>\n<section data-block-id="c"><p>text</p></section>\n` +
        `<section data-block-id="l&quot;1" style="background-image: url(${LAKE})"></section>`,
    ],
    [
      'block markup inside a block: the media go into the first element of each id',
      '<section data-block-id="c"><div data-block-id="h">{SRC}</div></section><header data-block-id="h"><img src="{SRC}"></header>',
      `<section data-block-id="c"><div data-block-id="h">${LOGO}</div></section><header data-block-id="h"><img src="{SRC}"></header>`,
    ],
  ])('puts in %s', async (_name, body, expected) => {
    const { manager } = managerReading({ '/m/logo.png': 'TE9HTw', '/m/lake.jpg': 'TEFLRQ' });
    expect((await manager.inlineMedia({ body }, { blocks: mediaBlocks })).body).toBe(expected);
  });

  it('puts in media already read without waiting, and answers null while one is still unread', async () => {
    const { manager } = managerReading({ '/m/logo.png': 'TE9HTw', '/m/lake.jpg': 'TEFLRQ' });
    const html = {
      head: { title: 'x' },
      body: '<header data-block-id="h"><img src="{SRC}"></header><section data-block-id="l&quot;1">{SRC}</section>',
    };
    expect(manager.inlineCachedMedia({ body: '<p>no media</p>' }, { blocks: mediaBlocks })).toEqual({
      body: '<p>no media</p>',
    });
    await manager.loadMedia('/m/logo.png');
    expect(manager.inlineCachedMedia(html, { blocks: mediaBlocks })).toBeNull();
    await manager.loadMedia('/m/lake.jpg');
    expect(manager.inlineCachedMedia(html, { blocks: mediaBlocks })).toEqual({
      head: html.head,
      body: `<header data-block-id="h"><img src="${LOGO}"></header><section data-block-id="l&quot;1">${LAKE}</section>`,
    });
  });

  it.each([
    ['no html', undefined, { blocks: [] }],
    ['no body', { head: {} }, { blocks: [] }],
    ['no blocks', { body: '<p>{SRC}</p>' }, {}],
  ])('returns the html unchanged with %s', async (_name, html, def) => {
    const { manager } = managerReading({});
    expect(await manager.inlineMedia(html, def)).toBe(html);
  });
});
