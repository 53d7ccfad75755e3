import { afterEach, describe, expect, it, vi } from 'vitest';
import { BLOCK_TYPES } from '../editor/testing/fixtures.js';
import { orderBlockKeys } from '../editor/blocks/convertFormValues.js';
import { blockEditorRegistry } from './editorRegistry.js';
import { textColumnsFormValues } from './textColumns/convert.js';

const { convertFormValues } = blockEditorRegistry;

afterEach(() => vi.restoreAllMocks());

const entries = (block) => Object.entries(block);

describe('form values to block', () => {
  it.each([
    [
      'new banner keeps its empty id, type first',
      { content: 'Hi', id: '', type: 'banner' },
      [
        ['type', 'banner'],
        ['content', 'Hi'],
        ['id', ''],
      ],
    ],
    [
      'spacer passes unchanged',
      { type: 'spacer', height: '500', id: 'a' },
      [
        ['type', 'spacer'],
        ['height', '500'],
        ['id', 'a'],
      ],
    ],
    [
      'new text columns drop the empty id and nest the texts',
      { type: 'two-column', id: '', left: 'L', right: 'R' },
      [
        ['type', 'two-column'],
        ['left', { content: 'L' }],
        ['right', { content: 'R' }],
      ],
    ],
    [
      'stored text columns keep their id',
      { type: 'two-column', id: 'c1', left: 'L', right: 'R' },
      [
        ['type', 'two-column'],
        ['id', 'c1'],
        ['left', { content: 'L' }],
        ['right', { content: 'R' }],
      ],
    ],
    [
      'map controls are renamed and the form names dropped',
      { type: 'webmap91', id: 'm', zoom: 2.5, scale: true, layer_switch: false, feature_info: true, map: 'Town' },
      [
        ['type', 'webmap91'],
        ['featureinformation', true],
        ['id', 'm'],
        ['layerswitcher', false],
        ['map', 'Town'],
        ['popup', true],
        ['resolution', 2.5],
        ['scaleline', true],
      ],
    ],
    [
      'the map location fields become coords as the fields hold them',
      { type: 'webmap91', id: '', x: '12.500', y: -3, zoom: 50, map: 'Town' },
      [
        ['type', 'webmap91'],
        ['coords', { x: '12.500', y: -3 }],
        ['id', ''],
        ['map', 'Town'],
        ['resolution', 50],
      ],
    ],
  ])('%s', (_name, values, expected) => {
    vi.spyOn(console, 'warn').mockImplementation(() => {});
    expect(entries(convertFormValues(values, BLOCK_TYPES))).toEqual(expected);
  });

  it('warns when the values pass unchanged', () => {
    const warn = vi.spyOn(console, 'warn').mockImplementation(() => {});
    const values = { type: 'centred', content: '' };
    convertFormValues(values, BLOCK_TYPES);
    expect(warn).toHaveBeenCalledWith('[Default form submit handler] values unmodified (centred):', values);
  });

  it('orders keys locale-aware with type first and nested records untouched', () => {
    const block = orderBlockKeys({ video: { src: 1, filepath: 2 }, Zeta: 1, alpha: 2, type: 'bg-video', Beta: 3 });
    expect(Object.keys(block)).toEqual(['type', 'alpha', 'Beta', 'video', 'Zeta']);
    expect(Object.keys(block.video)).toEqual(['src', 'filepath']);
  });

  it('starts a text-columns form from the stored column contents', () => {
    expect(textColumnsFormValues({ left: { content: 'a' }, right: { content: 'b' }, id: 'x' })).toEqual({
      left: 'a',
      right: 'b',
    });
    expect(textColumnsFormValues({})).toEqual({ left: '', right: '' });
  });
});
