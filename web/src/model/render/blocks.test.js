import { describe, expect, it } from 'vitest';
import { el, fragmentTree, rendererFor } from './elementTree.testutil.js';
import { headingId } from './headingIds.js';

const H = (blockId, slug, n = 1) => headingId(blockId, slug, n);

// [label, block, expected tree when editing, expected tree when publishing]
const cases = [
  [
    'banner with a heading',
    { type: 'banner', id: 'b1', content: '# Title\n\nSome *text*' },
    el(
      'section',
      { class: 'banner block', 'data-block-id': 'b1' },
      el('h1', { id: H('b1', 'title') }, 'Title'),
      el('p', {}, 'Some', el('em', {}, 'text')),
    ),
    el(
      'section',
      { class: 'banner' },
      el('h1', { id: H('b1', 'title') }, 'Title'),
      el('p', {}, 'Some', el('em', {}, 'text')),
    ),
  ],
  [
    'centred without content',
    { type: 'centred', id: 'c1' },
    el('section', { class: 'centred block', 'data-block-id': 'c1' }),
    el('section', { class: 'centred' }),
  ],
  [
    'footer',
    { type: 'footer', id: 'f1', content: 'Made by me' },
    el('footer', { class: 'block', 'data-block-id': 'f1' }, el('div', {}, el('p', {}, 'Made by me'))),
    el('footer', {}, el('div', {}, el('p', {}, 'Made by me'))),
  ],
  [
    'sticky header with a logo',
    {
      type: 'header',
      id: 'h1',
      filepath: '/p/my logo.png',
      src: 'site_media/my logo#2.png',
      sticky: true,
      title: 'My *site*',
    },
    el(
      'header',
      { class: 'block stuck', 'data-block-id': 'h1', role: 'banner' },
      el('div', { class: 'logo' }, el('img', { src: '{SRC}' })),
      el('div', { class: 'content' }, 'My', el('em', {}, 'site')),
    ),
    el(
      'header',
      { class: 'stuck', role: 'banner' },
      el('div', { class: 'logo' }, el('img', { src: 'site_media/my%20logo%232.png' })),
      el('div', { class: 'content' }, 'My', el('em', {}, 'site')),
    ),
  ],
  [
    'header without a logo, not sticky',
    { type: 'header', id: 'h2', title: 'Plain' },
    el('header', { class: 'block', 'data-block-id': 'h2', role: 'banner' }, el('div', { class: 'content' }, 'Plain')),
    el('header', { role: 'banner' }, el('div', { class: 'content' }, 'Plain')),
  ],
  [
    'spacer with a height',
    { type: 'spacer', id: 's1', height: 32 },
    el('section', { class: 'spacer block', 'data-block-id': 's1', style: 'height: 32px' }),
    el('section', { class: 'spacer', style: 'height: 32px' }),
  ],
  [
    'spacer without a height',
    { type: 'spacer', id: 's2' },
    el('section', { class: 'spacer block', 'data-block-id': 's2', style: 'height: 12px' }),
    el('section', { class: 'spacer', style: 'height: 12px' }),
  ],
  [
    'spacer with a height stored as text',
    { type: 'spacer', id: 's3', height: '200' },
    el('section', { class: 'spacer block', 'data-block-id': 's3', style: 'height: 200px' }),
    el('section', { class: 'spacer', style: 'height: 200px' }),
  ],
  [
    'spacer with an empty height renders as one without a height',
    { type: 'spacer', id: 's4', height: '' },
    el('section', { class: 'spacer block', 'data-block-id': 's4', style: 'height: 12px' }),
    el('section', { class: 'spacer', style: 'height: 12px' }),
  ],
  [
    'two columns',
    { type: 'two-column', id: 't1', left: { content: 'Left' }, right: { content: '## Right' } },
    el(
      'section',
      { class: 'splitPane block', 'data-block-id': 't1' },
      el('div', {}, el('div', { class: 'in-set' }, el('p', {}, 'Left'))),
      el('div', {}, el('div', { class: 'in-set' }, el('h2', { id: H('t1', 'right') }, 'Right'))),
    ),
    el(
      'section',
      { class: 'splitPane' },
      el('div', {}, el('div', { class: 'in-set' }, el('p', {}, 'Left'))),
      el('div', {}, el('div', { class: 'in-set' }, el('h2', { id: H('t1', 'right') }, 'Right'))),
    ),
  ],
  [
    'normal image without overlay',
    {
      type: 'bg-image',
      id: 'i1',
      filepath: '/p/x.jpg',
      src: "p_media/it's #1 100%.jpg",
      height: 500,
      offset: 10,
      fixed: false,
      parallax: false,
    },
    el('section', {
      class: 'image-bg block',
      'data-block-id': 'i1',
      style: "background-image: url('{SRC}');background-position: 50% 10%; background-size: cover;height: 500px",
    }),
    el('section', {
      class: 'image-bg',
      style:
        "background-image: url('p_media/it%27s%20%231%20100%25.jpg');background-position: 50% 10%; background-size: cover;height: 500px",
    }),
  ],
  [
    'parallax and fixed image with an overlay and no height',
    {
      type: 'bg-image',
      id: 'i2',
      src: 'p_media/a.jpg',
      offset: -20,
      fixed: true,
      parallax: true,
      screen: {
        bottom_left: true,
        bottom_right: false,
        content: 'Over',
        direction: 'slide-from-left',
        position: 'bl',
        right: false,
        scroll_to_show: true,
        type: 'text_screen',
      },
    },
    el(
      'section',
      {
        class: 'parallax-bg image-bg block',
        'data-block-id': 'i2',
        style: "background-image: url('{SRC}');background-position: center -20vh; background-size: cover;height: px",
      },
      el(
        'div',
        { class: 'scroll-element slide-from-left screen bottom-left scroll-to-show fade-in' },
        el('p', {}, 'Over'),
      ),
    ),
    el(
      'section',
      {
        class: 'parallax-bg image-bg',
        style:
          "background-image: url('p_media/a.jpg');background-position: center -20vh; background-size: cover;height: px",
      },
      el(
        'div',
        { class: 'scroll-element slide-from-left screen bottom-left scroll-to-show fade-in' },
        el('p', {}, 'Over'),
      ),
    ),
  ],
  [
    'fixed image with an empty overlay text',
    {
      type: 'bg-image',
      id: 'i3',
      src: 'p_media/a.jpg',
      height: 300,
      fixed: true,
      screen: { content: '', type: 'centred_title', direction: 'slide-up' },
    },
    el('section', {
      class: 'image-bg block',
      'data-block-id': 'i3',
      style: "background-image: url('{SRC}');background-position: center; background-size: contain;height: 300px",
    }),
    el('section', {
      class: 'image-bg',
      style:
        "background-image: url('p_media/a.jpg');background-position: center; background-size: contain;height: 300px",
    }),
  ],
  [
    'video with the default switches',
    { type: 'bg-video', id: 'v1', video: { ext: 'mp4', filepath: '/v/a b.mp4', src: 'p_media/a b.mp4' } },
    el(
      'section',
      { class: 'play-when-visible video-bg block', 'data-block-id': 'v1' },
      el('video', { autoplay: '', muted: '', loop: '' }, el('source', { src: '{SRC}', type: 'video/mp4' })),
    ),
    el(
      'section',
      { class: 'play-when-visible video-bg' },
      el('video', { autoplay: '', muted: '', loop: '' }, el('source', { src: 'p_media/a%20b.mp4', type: 'video/mp4' })),
    ),
  ],
  [
    'video with controls, an unknown type and an overlay at the bottom',
    {
      type: 'bg-video',
      id: 'v2',
      video: { autostart: false, controls: true, loop: false, muted: false, src: 'p_media/a.mkv', ext: 'MP4' },
      screen: { bottom_right: true, content: 'Hi', direction: 'slide-from-right', position: 'br' },
    },
    el(
      'section',
      { class: 'play-when-visible video-bg block', 'data-block-id': 'v2' },
      el('video', { controls: '' }, el('source', { src: '{SRC}', type: 'application/octet-stream' })),
      el(
        'div',
        { class: 'scroll-element slide-from-right screen bottom-right video-controls-offset' },
        el('p', {}, 'Hi'),
      ),
    ),
    el(
      'section',
      { class: 'play-when-visible video-bg' },
      el('video', { controls: '' }, el('source', { src: 'p_media/a.mkv', type: 'application/octet-stream' })),
      el(
        'div',
        { class: 'scroll-element slide-from-right screen bottom-right video-controls-offset' },
        el('p', {}, 'Hi'),
      ),
    ),
  ],
  [
    'side text with a sticky text feature',
    {
      type: 'sidetext',
      id: 'st1',
      feature: { content: '**Note**', sticky: true, type: 'text' },
      narrative: { content: 'Story' },
    },
    el(
      'section',
      { class: 'sidetext block', 'data-block-id': 'st1' },
      el('div', { class: 'scroll-element feature stuck' }, el('p', {}, el('strong', {}, 'Note'))),
      el('div', { class: 'narrative' }, el('p', {}, 'Story')),
    ),
    el(
      'section',
      { class: 'sidetext' },
      el('div', { class: 'scroll-element feature stuck' }, el('p', {}, el('strong', {}, 'Note'))),
      el('div', { class: 'narrative' }, el('p', {}, 'Story')),
    ),
  ],
  [
    'side text on the right with an image feature',
    {
      type: 'sidetext-right',
      id: 'st2',
      feature: { content: '', sticky: false, type: 'image', filepath: '/i/f.jpg', src: 'p_media/f 1.jpg' },
      narrative: { content: 'Story' },
    },
    el(
      'section',
      { class: 'sidetext-right block', 'data-block-id': 'st2' },
      el('div', { class: 'scroll-element feature' }, el('img', { src: '{SRC}' })),
      el('div', { class: 'narrative' }, el('p', {}, 'Story')),
    ),
    el(
      'section',
      { class: 'sidetext-right' },
      el('div', { class: 'scroll-element feature' }, el('img', { src: 'p_media/f%201.jpg' })),
      el('div', { class: 'narrative' }, el('p', {}, 'Story')),
    ),
  ],
  [
    'side text with a map feature',
    {
      type: 'sidetext',
      id: 'st3',
      feature: { content: { id: 'map-1', map: 'm', server: 'http://s' }, sticky: true, type: 'webmap91' },
      narrative: { content: 'Story' },
    },
    el(
      'section',
      { class: 'sidetext block', 'data-block-id': 'st3' },
      el('div', { class: 'scroll-element feature stuck' }, el('div', { class: 'map-embed', id: 'map-1' })),
      el('div', { class: 'narrative' }, el('p', {}, 'Story')),
    ),
    el(
      'section',
      { class: 'sidetext' },
      el('div', { class: 'scroll-element feature stuck' }, el('div', { class: 'map-embed', id: 'map-1' })),
      el('div', { class: 'narrative' }, el('p', {}, 'Story')),
    ),
  ],
  [
    'map block',
    { type: 'webmap91', id: 'w1', map: 'm', server: 'http://s' },
    el('section', { class: 'map-embed block', 'data-block-id': 'w1', id: 'w1' }),
    el('section', { class: 'map-embed', id: 'w1' }),
  ],
];

describe('block rendering', () => {
  describe.each(cases)('%s', (_label, block, editing, publishing) => {
    it('in editing mode', () => {
      expect(fragmentTree(rendererFor().templates.renderBlock(block, false))).toEqual([editing]);
    });
    it('in publishing mode', () => {
      expect(fragmentTree(rendererFor().templates.renderBlock(block, true))).toEqual([publishing]);
    });
  });

  it('renders a type without an adaptor as empty text', () => {
    expect(rendererFor().templates.renderBlock({ type: 'parallax-bg', id: 'x' }, false)).toBe('');
  });

  it('renders a side-text block that cannot be built as the failure text', () => {
    const html = rendererFor().templates.renderBlock(
      { type: 'sidetext', id: 'x', feature: { type: 'text', content: 'a' } },
      false,
    );
    expect(html).toMatch(/^TypeError: /);
    expect(fragmentTree(html)).toEqual([expect.stringMatching(/content/)]);
  });

  it('fails the render of two columns without a column text', () => {
    expect(() =>
      rendererFor().templates.renderBlock({ type: 'two-column', id: 'x', left: {}, right: { content: 'r' } }, false),
    ).toThrow();
  });

  it('reports a block without an id', () => {
    const lines = [];
    rendererFor({}, { debug: (line) => lines.push(line) }).templates.renderBlock({ type: 'spacer', height: 8 }, false);
    expect(lines).toEqual(['[BaseAdaptor.toHtml] Missing block ID: {"height":"8px","publish":false}']);
  });
});
