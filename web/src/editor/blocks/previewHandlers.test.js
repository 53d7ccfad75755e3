import { describe, expect, it, vi } from 'vitest';
import { t } from '../i18n/translate.js';
import { BLOCK_TYPES } from '../testing/fixtures.js';
import { mapElementIdOf } from '../../blocks/registry.js';
import { blockButtonHandlers } from './previewHandlers.js';

function setup(blocks, currentBlockId = null) {
  const now = {
    t,
    definition: { blocks },
    blockTypes: BLOCK_TYPES,
    currentBlockId,
    openForEditing: vi.fn(),
    removeBlock: vi.fn(),
    sendToModel: vi.fn(),
    removeMap: vi.fn(),
    closeSidebar: vi.fn(),
    openConfirm: vi.fn(),
  };
  return { now, handlers: blockButtonHandlers(() => now) };
}

describe('preview block buttons', () => {
  it.each([
    ['move_block_up', { type: 'move_block_up', request: 'b1' }],
    ['move_block_down', { type: 'move_block_down', request: 'b1' }],
  ])('%s asks the model to move the block', (command, request) => {
    const { now, handlers } = setup([]);
    handlers[command]({ command, id: 'b1' });
    expect(now.sendToModel).toHaveBeenCalledWith(request);
  });

  it('Edit opens the block in its form', () => {
    const { now, handlers } = setup([]);
    handlers.fetch_block({ id: 'b2' });
    expect(now.openForEditing).toHaveBeenCalledWith('b2');
  });

  it.each([
    ['a banner', { type: 'banner', id: 'b' }, null, false],
    ['a map block', { type: 'webmap91', id: 'b' }, 'b', false],
    ['a side-text map open in the form', { type: 'sidetext', id: 'b', feature: { type: 'webmap91', content: { id: 'map-7' } } }, 'map-7', true],
    ['a side-text map whose feature, not its map, has an id', { type: 'sidetext', id: 'b', feature: { type: 'webmap91', id: 'f', content: {} } }, null, false],
    ['a right side text without a feature id', { type: 'sidetext-right', id: 'b', feature: {} }, null, false],
  ])('Delete of %s asks, then drops map state %j and removes it', (_name, block, mapId, open) => {
    const { now, handlers } = setup([block], open ? 'b' : 'other');
    handlers.remove_block({ id: 'b' });
    const question = now.openConfirm.mock.calls[0][0];
    expect(question).toMatchObject({
      title: 'Confirm Remove Block',
      message: 'Are you sure you want to remove this block?',
      defaultAction: 'cancel',
    });
    expect(now.removeBlock).not.toHaveBeenCalled();
    question.onConfirm();
    expect(now.removeBlock).toHaveBeenCalledWith('b');
    expect(now.removeMap.mock.calls).toEqual(mapId ? [[mapId]] : []);
    expect(now.closeSidebar).toHaveBeenCalledTimes(open ? 1 : 0);
  });

  it('finds no map element for a block that has none', () => {
    expect(mapElementIdOf(undefined, BLOCK_TYPES)).toBe(null);
    expect(mapElementIdOf({ type: 'sidetext', feature: { type: 'image' } }, BLOCK_TYPES)).toBe(null);
  });
});
