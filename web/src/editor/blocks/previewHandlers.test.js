import { describe, expect, it, vi } from 'vitest';
import { t } from '../i18n/translate.js';
import { BLOCK_TYPES } from '../testing/fixtures.js';
import { blockTypeRegistry } from '../../blocks/registry.js';
import { blockButtonHandlers } from './previewHandlers.js';

function setup(blocks, currentBlockId = null) {
  const now = {
    t,
    definition: { blocks },
    typeRegistry: blockTypeRegistry,
    blockTypes: BLOCK_TYPES,
    currentBlockId,
    editBlock: vi.fn(),
    removeBlock: vi.fn(),
    sendToModel: vi.fn(),
    removeMap: vi.fn(),
    closeSidebar: vi.fn(),
    closeForm: vi.fn(),
    interactionView: { showInteractions: false },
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
    expect(now.editBlock).toHaveBeenCalledWith('b2');
  });

  it.each([
    ['a banner', { type: 'banner', id: 'b' }, null, false],
    ['a map block', { type: 'webmap91', id: 'b' }, 'b', false],
    // The map element id of a side-text map is its feature content's id.
    [
      'a side-text map open in the form',
      { type: 'sidetext', id: 'b', feature: { type: 'webmap91', content: { id: 'map-7', map: 'coast' } } },
      'map-7',
      true,
    ],
    [
      'a right side-text map',
      { type: 'sidetext-right', id: 'b', feature: { type: 'webmap91', content: { id: 'map-8' } } },
      'map-8',
      false,
    ],
    [
      'a right side text without a map id',
      { type: 'sidetext-right', id: 'b', feature: { type: 'webmap91', content: {} } },
      null,
      false,
    ],
    [
      'a side text with a text feature',
      { type: 'sidetext', id: 'b', feature: { type: 'text', content: 'Words' } },
      null,
      false,
    ],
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

  it.each([
    ['another map', 'the form alone', 'map-9'],
    ['its own map', 'the sidebar', 'b'],
  ])('Delete of the block whose form lies under the interactions editor on %s closes %s', (_name, closes, webmapId) => {
    const { now, handlers } = setup([{ type: 'webmap91', id: 'b' }], 'b');
    now.interactionView.showInteractions = true;
    now.interaction = { webmapId };
    handlers.remove_block({ id: 'b' });
    now.openConfirm.mock.calls[0][0].onConfirm();
    expect(now.closeForm).toHaveBeenCalledTimes(closes === 'the form alone' ? 1 : 0);
    expect(now.closeSidebar).toHaveBeenCalledTimes(closes === 'the sidebar' ? 1 : 0);
  });
});
