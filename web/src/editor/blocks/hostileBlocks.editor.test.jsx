// @vitest-environment jsdom
// A page file may hold anything where a block's text, number or choice
// belongs. Opening such a block's form for editing shows what it can and
// never takes the editor down.
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { editorPerTest } from '../testing/startEditor.jsx';
import { realModelAnswers } from '../testing/modelAnswers.js';
import { fromPreview, startOnPage } from '../interactions/interactionsEditor.testutil.jsx';

vi.setConfig({ testTimeout: 90000, hookTimeout: 30000 });

const start = editorPerTest({ beforeEach, afterEach, vi });

const MEMBERS = [
  'content',
  'title',
  'caption',
  'filepath',
  'src',
  'sticky',
  'height',
  'left',
  'right',
  'imageType',
  'offset',
  'screen',
  'position',
  'screen_type',
  'screen_text',
  'scroll_to_show',
  'narrative',
  'map',
  'server',
  'coords',
  'resolution',
  'controls',
  'port',
  'baseLayer',
  'loop',
  'autoplay',
  'muted',
  'videoType',
];
const TYPES = [
  'banner',
  'centred',
  'bg-image',
  'header',
  'footer',
  'webmap91',
  'sidetext',
  'sidetext-right',
  'spacer',
  'two-column',
  'bg-video',
];

const odd = [
  ['records', () => ({ x: 1 })],
  ['lists', () => ['a', { b: 1 }]],
  ['numbers', () => 42],
];

const errorScreen = () => document.getElementById('workspace') === null;
const sidebarOpen = () => document.querySelector('#sidebar').dataset.open === 'true';

describe('a stored block whose members are not what its form expects', () => {
  it.each(odd)('every member %s: each block type opens for editing', async (_name, value) => {
    const blocks = TYPES.map((type, index) => {
      const block = { type, id: `b-${index}` };
      for (const member of MEMBERS) block[member] = value();
      if (type.startsWith('sidetext')) block.feature = { type: value(), content: value(), filepath: value() };
      return block;
    });
    const { editor } = await startOnPage(start, {
      page: { version: '1.0', locale: 'en-GB', theme: 'default', title: 'Odd', blocks },
      mapIds: [],
      anchors: [],
      answer: realModelAnswers(),
    });
    for (const block of blocks) {
      await fromPreview(editor.root, { command: 'fetch_block', id: block.id });
      expect(errorScreen(), block.type).toBe(false);
      expect(sidebarOpen(), block.type).toBe(true);
    }
  });
});
