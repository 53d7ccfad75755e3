// @vitest-environment jsdom
import { afterEach, describe, expect, it, vi } from 'vitest';
import { MediaManager } from './MediaManager.js';
import { PLACEHOLDER_IMAGE } from './placeholder.js';
import { heldMediaPath } from '../../model/pagedef/heldMedia.js';
import { BLOCK_TYPES } from '../testing/fixtures.js';
import { blockTypeRegistry } from '../../blocks/registry.js';

const blockTypes = BLOCK_TYPES;

const addressOf = (path) => `http://127.0.0.1:9/media/${encodeURIComponent(path)}`;

// A registrar of `files` (path -> size in bytes, or a failure to throw).
function managerRegistering(files, options = {}) {
  const registrar = vi.fn(async (path) => {
    if (!Object.hasOwn(files, path)) throw 'No such file or directory (os error 2)';
    if (files[path] instanceof Error) throw files[path];
    return { address: addressOf(path), size: files[path] };
  });
  return { manager: new MediaManager(blockTypeRegistry, blockTypes, registrar, new Map(), options), registrar };
}

afterEach(() => vi.restoreAllMocks());

describe('MediaManager.loadMedia', () => {
  it('answers the address the registrar gives and registers a path once, however often it is asked', async () => {
    const { manager, registrar } = managerRegistering({ '/m/logo.png': 3, '/m/clip.webm': 5 });
    const all = await Promise.all([
      manager.loadMedia('/m/logo.png'),
      manager.loadMedia('/m/logo.png'),
      manager.loadMedia('/m/clip.webm'),
    ]);
    expect(all).toEqual([addressOf('/m/logo.png'), addressOf('/m/logo.png'), addressOf('/m/clip.webm')]);
    expect(await manager.loadMedia('/m/logo.png')).toBe(addressOf('/m/logo.png'));
    expect(registrar.mock.calls.map(([path]) => path)).toEqual(['/m/logo.png', '/m/clip.webm']);
  });

  it('gives the placeholder for a missing file, warns once and does not register it again', async () => {
    const warn = vi.spyOn(console, 'warn').mockImplementation(() => {});
    const { manager, registrar } = managerRegistering({});
    expect(await manager.loadMedia('/m/gone.png')).toBe(PLACEHOLDER_IMAGE);
    expect(await manager.loadMedia('/m/gone.png')).toBe(PLACEHOLDER_IMAGE);
    expect(registrar).toHaveBeenCalledTimes(1);
    expect(warn).toHaveBeenCalledWith('Failed to load media (/m/gone.png):', 'No such file or directory (os error 2)');
    expect(manager.refused).toEqual([]);
  });

  it('answers the placeholder path and held paths without registering them', async () => {
    const { manager, registrar } = managerRegistering({ '/home/ann/.ssh/id_rsa': 1 });
    expect(await manager.loadMedia('__PLACEHOLDER__')).toBe(PLACEHOLDER_IMAGE);
    expect(await manager.loadMedia(heldMediaPath('/home/ann/.ssh/id_rsa'))).toBe(PLACEHOLDER_IMAGE);
    expect(await manager.loadMedia(heldMediaPath('story_media/a.webp'))).toBe(PLACEHOLDER_IMAGE);
    expect(registrar).not.toHaveBeenCalled();
  });

  it('uses a registrar given for one call', async () => {
    const { manager, registrar } = managerRegistering({});
    const other = vi.fn(async () => ({ address: 'http://127.0.0.1:9/media/x', size: 1 }));
    expect(await manager.loadMedia('/m/clip.mp4', other)).toBe('http://127.0.0.1:9/media/x');
    expect(registrar).not.toHaveBeenCalled();
  });

  it("releases the page's media on clear(), and keeps no address registered for the page before", async () => {
    const releaseMedia = vi.fn(async () => null);
    let answer;
    const registrar = vi.fn(
      (path) =>
        new Promise((resolve) => {
          answer = () => resolve({ address: addressOf(path), size: 1 });
        }),
    );
    const manager = new MediaManager(blockTypeRegistry, blockTypes, registrar, new Map(), { releaseMedia });
    const before = manager.loadMedia('/m/a.png');
    const answerBefore = answer;
    manager.clear();
    // Asked again for the new page: registered again after the release, not handed the old answer.
    const after = manager.loadMedia('/m/a.png');
    expect(releaseMedia).toHaveBeenCalledTimes(1);
    expect(registrar).toHaveBeenCalledTimes(2);
    expect(releaseMedia.mock.invocationCallOrder[0]).toBeLessThan(registrar.mock.invocationCallOrder[1]);
    answerBefore();
    answer();
    await Promise.all([before, after]);
    expect(manager.cache.size).toBe(1);
    await manager.loadMedia('/m/a.png');
    expect(registrar).toHaveBeenCalledTimes(2);
  });
});

describe('MediaManager and media too large to show', () => {
  const TOO_LARGE = 'File too large: 2147483648 bytes, the limit is 134217728 bytes';

  it('shows a medium refused for its size as the placeholder and tells the listeners its size and limit', async () => {
    vi.spyOn(console, 'warn').mockImplementation(() => {});
    const { manager } = managerRegistering({ '/m/huge.png': new Error(TOO_LARGE), '/m/gone.png': new Error('gone') });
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

  it("shows media while the page's media hold at most what a page may show, the rest as the placeholder, until clear()", async () => {
    vi.spyOn(console, 'warn').mockImplementation(() => {});
    const files = { '/m/small.png': 3, '/m/large.webm': 7, '/m/more.png': 1, '/m/again.png': 1 };
    const { manager } = managerRegistering(files, { pageMediaBytes: 10 });
    const told = [];
    manager.onRefused((refused) => told.push(refused));
    expect(await manager.loadMedia('/m/small.png')).toBe(addressOf('/m/small.png'));
    expect(await manager.loadMedia('/m/large.webm')).toBe(addressOf('/m/large.webm'));
    expect(await manager.loadMedia('/m/more.png')).toBe(PLACEHOLDER_IMAGE);
    expect(await manager.loadMedia('/m/again.png')).toBe(PLACEHOLDER_IMAGE);
    expect(told.at(-1)).toEqual([
      { path: '/m/more.png', reason: 'page-media', limit: 10 },
      { path: '/m/again.png', reason: 'page-media', limit: 10 },
    ]);

    manager.clear();
    expect(await manager.loadMedia('/m/more.png')).toBe(addressOf('/m/more.png'));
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
    const { manager } = managerRegistering({});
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
    const { manager } = managerRegistering({});
    const bare = { title: 'x' };
    expect(manager.stripMedia(bare)).toBe(bare);
  });

  it('fills missing sources in place and keeps existing ones', async () => {
    const { manager } = managerRegistering({ '/m/logo.png': 6, '/m/clip.webm': 3 });
    const input = manager.stripMedia(definition());
    input.blocks[2].feature.src = 'http://127.0.0.1:9/media/already';
    const restored = await manager.restoreMedia(input);
    expect(restored).toBe(input);
    expect(input.blocks[0].src).toBe(addressOf('/m/logo.png'));
    expect(input.blocks[1].video.src).toBe(addressOf('/m/clip.webm'));
    expect(input.blocks[2].feature.src).toBe('http://127.0.0.1:9/media/already');
  });
});

describe('MediaManager.inlineMedia', () => {
  const LOGO = addressOf('/m/logo.png');
  const LAKE = addressOf('/m/lake.jpg');

  it('puts each block medium into its own element and leaves other marks alone', async () => {
    const { manager } = managerRegistering({ '/m/logo.png': 6 });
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
      `<header class="block" data-block-id="h"><img src="${LOGO}"><img src="${LOGO}"></header>` +
        '<section class="block" data-block-id="other"><img src="{SRC}"></section>',
    );
  });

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
    const { manager } = managerRegistering({ '/m/logo.png': 6, '/m/lake.jpg': 6 });
    expect((await manager.inlineMedia({ body }, { blocks: mediaBlocks })).body).toBe(expected);
  });

  it('puts in media already read without waiting, and answers null while one is still unread', async () => {
    const { manager } = managerRegistering({ '/m/logo.png': 6, '/m/lake.jpg': 6 });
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
    const { manager } = managerRegistering({});
    expect(await manager.inlineMedia(html, def)).toBe(html);
  });
});
