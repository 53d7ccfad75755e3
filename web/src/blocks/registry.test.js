import { describe, expect, it } from 'vitest';
import { BLOCK_TYPE_MODULES, blockTypeRegistry } from './registry.js';

const {
  DEFAULT_BLOCK_TYPES,
  blockTemplateNames,
  blockTypeOf,
  blockTypeOfRole,
  mapElementIdOf,
  mediaHolderOf,
  roleOfType,
  typesSharingTemplate,
  withDefaultBlockTypes,
  withMediaHolder,
} = blockTypeRegistry;

const CONFIGURED = { ...DEFAULT_BLOCK_TYPES, sidetextRight: 'st-right', webmap: 'map2' };

describe('block type registry', () => {
  it('gives every configured role of the shipped configuration one module', async () => {
    const { default: config } = await import('../../../config/app-config.json', { with: { type: 'json' } });
    expect(DEFAULT_BLOCK_TYPES).toEqual(config.blocks);
    for (const role of Object.keys(config.blocks)) expect(blockTypeOfRole(role)).toBeDefined();
  });

  it('names each module by a role it renders, and no role twice', () => {
    const roles = BLOCK_TYPE_MODULES.flatMap((module) => Object.keys(module.defaultTypes));
    expect(new Set(roles).size).toBe(roles.length);
    for (const module of BLOCK_TYPE_MODULES) expect(Object.keys(module.defaultTypes)).toContain(module.role);
  });

  it.each([
    ['sidetext-right', DEFAULT_BLOCK_TYPES, 'sidetextRight', 'sidetext'],
    ['st-right', CONFIGURED, 'sidetextRight', 'sidetext'],
    ['sidetext-right', CONFIGURED, undefined, undefined],
    ['two-column', DEFAULT_BLOCK_TYPES, 'textColumns', 'textColumns'],
    ['map2', CONFIGURED, 'webmap', 'webmap'],
    [undefined, DEFAULT_BLOCK_TYPES, undefined, undefined],
  ])('type %s finds role %s of module %s', (type, blockTypes, role, module) => {
    expect(roleOfType(type, blockTypes)).toBe(role);
    expect(blockTypeOf(type, blockTypes)?.role).toBe(module);
  });

  it('a configured map answers alike frozen or not; one that is not frozen is read anew', () => {
    const shared = { ...DEFAULT_BLOCK_TYPES, sidetextRight: 'sidetext' };
    for (const blockTypes of [shared, Object.freeze({ ...shared })]) {
      expect(roleOfType('sidetext', blockTypes)).toBe('sidetext');
      expect(roleOfType('nope', blockTypes)).toBeUndefined();
    }
    const changing = { ...DEFAULT_BLOCK_TYPES };
    expect(roleOfType('map2', changing)).toBeUndefined();
    changing.webmap = 'map2';
    expect(roleOfType('map2', changing)).toBe('webmap');
  });

  it('completes a configured map with the built-in identifiers', () => {
    expect(withDefaultBlockTypes({ webmap: 'map2' })).toEqual({ ...DEFAULT_BLOCK_TYPES, webmap: 'map2' });
    expect(withDefaultBlockTypes(undefined)).toEqual(DEFAULT_BLOCK_TYPES);
  });

  it('names one template per module, side text sharing its own with the right-hand type', () => {
    expect(blockTemplateNames(CONFIGURED)).toEqual([
      'banner',
      'bg-image',
      'bg-video',
      'centred',
      'footer',
      'header',
      'sidetext',
      'spacer',
      'two-column',
      'map2',
    ]);
    expect(typesSharingTemplate('sidetext', CONFIGURED)).toEqual(['sidetext', 'st-right']);
    expect(typesSharingTemplate('banner', CONFIGURED)).toEqual(['banner']);
    expect(typesSharingTemplate('unknown', CONFIGURED)).toEqual(['unknown']);
  });

  it.each([
    ['header', { type: 'header', filepath: '/a.jpg' }, (b) => b],
    ['image', { type: 'bg-image' }, (b) => b],
    ['video', { type: 'bg-video', video: { filepath: '/v.mp4' } }, (b) => b.video],
    ['video without its record', { type: 'bg-video', video: 'v.mp4' }, () => null],
    ['side-text image', { type: 'sidetext-right', feature: { type: 'image', filepath: '/f.png' } }, (b) => b.feature],
    ['side-text text', { type: 'sidetext', feature: { type: 'text', filepath: '/f.png' } }, () => null],
    ['banner', { type: 'banner', filepath: '/a.jpg' }, () => null],
    ['unknown type', { type: 'other', filepath: '/a.jpg' }, () => null],
  ])('media holder of a %s block', (_name, block, holder) => {
    expect(mediaHolderOf(block, DEFAULT_BLOCK_TYPES)).toBe(holder(block));
  });

  it('replaces the media holder in a copy and leaves the block alone', () => {
    const block = { type: 'bg-video', height: 4, video: { filepath: '/v.mp4', src: 'data:' } };
    const copy = withMediaHolder(block, DEFAULT_BLOCK_TYPES, ({ src: _src, ...rest }) => rest);
    expect(copy).toEqual({ type: 'bg-video', height: 4, video: { filepath: '/v.mp4' } });
    expect(block.video.src).toBe('data:');
    const image = { type: 'bg-image', filepath: '/a.jpg', src: 'data:' };
    expect(withMediaHolder(image, DEFAULT_BLOCK_TYPES, ({ src: _src, ...rest }) => rest)).toEqual({
      type: 'bg-image',
      filepath: '/a.jpg',
    });
    const banner = { type: 'banner' };
    expect(withMediaHolder(banner, DEFAULT_BLOCK_TYPES, () => ({}))).toBe(banner);
  });

  it.each([
    ['map block', { type: 'map2', id: 'b1' }, 'b1'],
    ['side-text map', { type: 'st-right', id: 'b2', feature: { type: 'map2', content: { id: 'm2' } } }, 'm2'],
    ['side-text map without an id yet', { type: 'sidetext', id: 'b3', feature: { type: 'map2', content: {} } }, null],
    ['side-text with a text feature', { type: 'sidetext', id: 'b4', feature: { type: 'text', content: 'Hi' } }, null],
    ['map-typed block of the built-in identifier', { type: 'webmap91', id: 'b5' }, null],
    ['no block', undefined, null],
  ])('map element id of a %s', (_name, block, expected) => {
    expect(mapElementIdOf(block, CONFIGURED)).toBe(expected);
  });
});
