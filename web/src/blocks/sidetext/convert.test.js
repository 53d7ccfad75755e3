import { describe, expect, it } from 'vitest';
import { BLOCK_TYPES } from '../../editor/testing/fixtures.js';
import { blockEditorRegistry } from '../editorRegistry.js';
import { SIDETEXT_DEFAULTS, sideTextFormValues } from './formValues.js';

const { convertFormValues } = blockEditorRegistry;

const convert = (values) => convertFormValues({ ...SIDETEXT_DEFAULTS, id: '', ...values }, BLOCK_TYPES);

describe('side-text form values to block', () => {
  it('writes a new text feature without id, keys in order', () => {
    const block = convert({ narrative: 'Left words', feature: 'Right words' });
    expect(block).toEqual({
      type: 'sidetext',
      feature: { content: 'Right words', sticky: true, type: 'text' },
      narrative: { content: 'Left words' },
    });
    expect(Object.keys(block)).toEqual(['type', 'feature', 'narrative']);
  });

  it('writes "sidetext-right" and an image with the text typed before as its content', () => {
    const block = convert({
      type: 'sidetext-right',
      id: 's1',
      feature_type: 'image',
      feature: 'typed',
      filepath: '/p/a.png',
      src: 'data:x',
      narrative: '',
    });
    expect(block).toEqual({
      type: 'sidetext-right',
      feature: { content: 'typed', sticky: true, type: 'image', filepath: '/p/a.png', src: 'data:x' },
      id: 's1',
      narrative: { content: '' },
    });
    expect(Object.keys(block)).toEqual(['type', 'feature', 'id', 'narrative']);
  });

  it('writes a map feature with numeric location and resolution and the control booleans', () => {
    const block = convert({
      feature_type: 'webmap91',
      server: 'http://gis1',
      map: 'coast',
      baseLayer: 'Aerial',
      x: '1000.00',
      y: '-20.5',
      zoom: 25,
      webmapId: 'm7',
      feature_info: true,
      layer_switch: false,
      scale: true,
    });
    expect(block.feature).toEqual({
      content: {
        baseLayer: 'Aerial',
        coords: { x: 1000, y: -20.5 },
        id: 'm7',
        map: 'coast',
        server: 'http://gis1',
        resolution: 25,
        featureinformation: true,
        layerswitcher: false,
        popup: true,
        scaleline: true,
      },
      sticky: true,
      type: 'webmap91',
    });
    expect(Object.keys(block.feature.content)).toEqual([
      'baseLayer',
      'coords',
      'id',
      'map',
      'server',
      'resolution',
      'featureinformation',
      'layerswitcher',
      'popup',
      'scaleline',
    ]);
  });

  it('gives a new map the empty id for the document model to fill', () => {
    expect(convert({ feature_type: 'webmap91', webmapId: '' }).feature.content.id).toBe('');
  });
});

describe('side-text starting values', () => {
  const stored = (feature, extra = {}) => ({
    type: 'sidetext',
    id: 's1',
    feature,
    narrative: { content: 'N' },
    ...extra,
  });

  it('starts a new block from the defaults', () => {
    expect(sideTextFormValues({})).toEqual(SIDETEXT_DEFAULTS);
  });

  it('reads a stored map whose controls come as a list; booleans come back on saving', () => {
    const block = stored({
      type: 'webmap91',
      sticky: false,
      content: {
        id: 'm1',
        server: 'http://gis1',
        map: 'coast',
        coords: { x: 5, y: -6 },
        resolution: 20,
        controls: ['featureinformation', 'scaleline'],
      },
    });
    const values = sideTextFormValues(block, { edit: true, mapId: 'm1' });
    expect(values).toMatchObject({
      feature_type: 'webmap91',
      id: 's1',
      narrative: 'N',
      server: 'http://gis1',
      map: 'coast',
      x: 5,
      y: -6,
      zoom: 20,
      webmapId: 'm1',
      feature_info: true,
      layer_switch: false,
      scale: true,
      feature: '',
      sticky: true,
    });
    const saved = convertFormValues(values, BLOCK_TYPES);
    expect(saved.feature.content).toMatchObject({
      featureinformation: true,
      layerswitcher: false,
      popup: true,
      scaleline: true,
    });
    expect(saved.feature.content.controls).toBeUndefined();
  });

  it.each([
    [
      'image',
      { type: 'image', content: '', filepath: '/pics/sea.webp', src: 'data:image/webp;base64,AA' },
      { caption: 'sea.webp', filepath: '/pics/sea.webp', src: 'data:image/webp;base64,AA' },
    ],
    ['image without a file', { type: 'image' }, { caption: '', filepath: '', src: '' }],
    ['text', { type: 'text', content: 'Words' }, { feature: 'Words' }],
    ['no feature type', { content: 'Words' }, { feature_type: 'text', feature: 'Words' }],
  ])('reads a stored %s feature', (_name, feature, expected) => {
    expect(sideTextFormValues(stored(feature), { edit: true })).toMatchObject(expected);
  });
});
