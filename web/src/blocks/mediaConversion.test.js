import { afterEach, describe, expect, it, vi } from 'vitest';
import { BLOCK_TYPES } from '../editor/testing/fixtures.js';
import { blockEditorRegistry } from './editorRegistry.js';
import { IMAGE_DEFAULTS, imageFormValues } from './bgImage/convert.js';
import { VIDEO_DEFAULTS, videoExtension, videoFormValues } from './bgVideo/convert.js';

const { convertFormValues } = blockEditorRegistry;

afterEach(() => vi.restoreAllMocks());

const image = (change) =>
  convertFormValues({ ...IMAGE_DEFAULTS, caption: 'a.jpg', filepath: '/a.jpg', id: '', ...change }, BLOCK_TYPES);
const video = (change) =>
  convertFormValues(
    { ...VIDEO_DEFAULTS, caption: 'v.mp4', ext: 'mp4', filepath: '/v.mp4', id: '', ...change },
    BLOCK_TYPES,
  );

describe('image block from form values', () => {
  it.each([
    [
      '3D scroll turns the offset round',
      { imageType: 'parallax', offset: 20 },
      { parallax: true, fixed: false, offset: -20 },
    ],
    ['normal keeps it', { imageType: 'normal', offset: 20 }, { parallax: false, fixed: false, offset: 20 }],
    ['fixed height', { imageType: 'fixed', height: '640' }, { fixed: true, height: 640 }],
  ])('%s', (_name, change, expected) => {
    const block = image(change);
    expect(block).toMatchObject(expected);
    expect(block).not.toHaveProperty('screen');
    expect(block).not.toHaveProperty('id');
    expect(Object.keys(block)).toEqual(['type', 'caption', 'filepath', 'fixed', 'height', 'offset', 'parallax']);
  });

  it.each([
    [
      'text screen bottom left',
      'text_screen',
      'bl',
      { direction: 'slide-from-left', bottom_left: true, bottom_right: false, right: false },
    ],
    ['text screen bottom right', 'text_screen', 'br', { direction: 'slide-from-right', bottom_right: true }],
    ['title at bottom right', 'centred_title', 'br', { direction: 'slide-up', position: 'br', bottom_right: true }],
    ['text screen top right', 'text_screen', 'tr', { direction: 'slide-up', right: true }],
  ])('overlay %s', (_name, screenType, position, expected) => {
    const block = image({ screen: true, screen_type: screenType, position, screen_text: 'Hi', scroll_to_show: true });
    expect(block.screen).toMatchObject({ ...expected, content: 'Hi', type: screenType, scroll_to_show: true });
    expect(Object.keys(block.screen)).toEqual([
      'bottom_left',
      'bottom_right',
      'content',
      'direction',
      'position',
      'right',
      'scroll_to_show',
      'type',
    ]);
  });

  it('keeps the stored id', () => {
    expect(image({ id: 'i1' }).id).toBe('i1');
  });
});

describe('image form values from a stored block', () => {
  it.each([
    [
      { parallax: true, offset: -20 },
      { imageType: 'parallax', offset: 20 },
    ],
    [
      { fixed: true, offset: '7' },
      { imageType: 'fixed', offset: 7 },
    ],
    [
      { parallax: true, fixed: true, offset: 3 },
      { imageType: 'parallax', offset: -3 },
    ],
    [{ offset: 5 }, { imageType: 'normal', offset: 5 }],
  ])('%j gives %j', (stored, expected) => {
    expect(
      imageFormValues({ type: 'bg-image', id: 'a', caption: 'c', filepath: '/c', height: '300', ...stored }),
    ).toMatchObject({
      ...expected,
      height: 300,
      id: 'a',
      screen: false,
    });
  });

  it('takes the overlay with its fallbacks and drops unknown fields', () => {
    const values = imageFormValues({
      type: 'bg-image',
      height: 10,
      offset: 0,
      screen: { content: 'T' },
      src: 'data:',
      extra: 1,
    });
    expect(values).toMatchObject({
      screen: true,
      position: 'tl',
      screen_text: 'T',
      screen_type: 'text_screen',
      scroll_to_show: false,
    });
    expect(values).not.toHaveProperty('src');
    expect(values).not.toHaveProperty('extra');
  });
});

describe('video block', () => {
  it('a new video plays itself, looped and muted, 400 px high', () => {
    const block = video({});
    expect(block).toEqual({
      type: 'bg-video',
      height: 400,
      video: {
        autostart: true,
        caption: 'v.mp4',
        controls: false,
        ext: 'mp4',
        filepath: '/v.mp4',
        loop: true,
        muted: true,
      },
    });
    expect(Object.keys(block.video)).toEqual(['autostart', 'caption', 'controls', 'ext', 'filepath', 'loop', 'muted']);
  });

  it.each([
    ['bl', 'slide-from-left'],
    ['br', 'slide-from-right'],
    ['tr', 'slide-up'],
  ])('overlay at %s slides %s and has no type', (position, direction) => {
    const block = video({ id: 'v1', screen: true, position, screen_text: 'Go' });
    expect(Object.keys(block)).toEqual(['type', 'height', 'id', 'screen', 'video']);
    expect(block.screen).toMatchObject({ direction, position, content: 'Go' });
    expect(block.screen).not.toHaveProperty('type');
  });

  it('an overlay with empty text shows as off and is dropped on save', () => {
    const stored = {
      type: 'bg-video',
      id: 'v',
      height: 300,
      screen: { content: '', position: 'br' },
      video: { filepath: '/v.mp4', src: 'data:' },
    };
    const values = videoFormValues(stored);
    expect(values).toMatchObject({ screen: false, position: 'br', screen_text: '', height: 300, filepath: '/v.mp4' });
    const block = convertFormValues(values, BLOCK_TYPES);
    expect(block).not.toHaveProperty('screen');
    expect(block.video).not.toHaveProperty('src');
  });

  it.each([
    ['clip.webm', 'webm'],
    ['movie', 'movie'],
    ['a.b.ogv', 'ogv'],
  ])('file %s has the extension %s', (name, ext) => {
    expect(videoExtension(name)).toBe(ext);
  });
});
