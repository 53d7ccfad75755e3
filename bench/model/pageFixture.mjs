// A 200-block page with every kind of block, in the wrapped text form.
import { stringify } from 'yaml';

const KINDS = [
  (i) => ({ type: 'banner', content: `## Section ${i}\n\nSome **bold** text and a [link](https://example.org/${i}).` }),
  (i) => ({ type: 'centred', content: `Paragraph ${i} with _emphasis_.\n\n- one\n- two\n- three` }),
  (i) => ({
    type: 'two-column',
    left: { content: `### Left ${i}\n\ntext` },
    right: { content: `### Right ${i}\n\ntext` },
  }),
  (i) => ({ type: 'spacer', height: 32 + (i % 8) * 8 }),
  (i) => ({
    type: 'bg-image',
    filepath: `/home/ana/pics/image-${i}.jpg`,
    height: 500,
    fixed: false,
    parallax: i % 2 === 0,
    offset: 0,
    screen: {
      bottom_left: false,
      bottom_right: false,
      content: `Overlay ${i}`,
      direction: 'slide-up',
      position: 'tl',
      right: false,
      scroll_to_show: true,
      type: 'text_screen',
    },
  }),
  (i) => ({
    type: 'sidetext',
    narrative: { content: `# Story ${i}\n\nNarrative text.` },
    feature: { content: `Feature ${i}`, sticky: true, type: 'text' },
  }),
  (i) => ({
    type: 'bg-video',
    video: {
      autostart: true,
      controls: false,
      ext: 'mp4',
      filepath: `/home/ana/video/clip-${i}.mp4`,
      loop: true,
      muted: true,
    },
  }),
];

export function pageOf(count = 200) {
  const blocks = [
    { type: 'header', id: 'block-0', title: 'Bench page', filepath: '/home/ana/pics/logo.png', sticky: true },
  ];
  for (let i = 1; i < count - 1; i++) blocks.push({ ...KINDS[i % KINDS.length](i), id: `block-${i}` });
  blocks.push({ type: 'footer', id: `block-${count - 1}`, content: 'The end' });
  return { page: { title: 'Bench', locale: 'en-GB', theme: 'default', blocks } };
}

export const pageText = (count) => stringify(pageOf(count));
