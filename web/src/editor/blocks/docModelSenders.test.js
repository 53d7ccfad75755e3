import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { BLOCK_TYPES } from '../testing/fixtures.js';
import { MediaManager } from '../media/MediaManager.js';
import { createBlockSubmit, createDocModelSenders } from './docModelSenders.js';
import { blockTypeRegistry } from '../../blocks/registry.js';
import { blockEditorRegistry } from '../../blocks/editorRegistry.js';

beforeEach(() => vi.spyOn(console, 'warn').mockImplementation(() => {}));
afterEach(() => vi.restoreAllMocks());

function senders() {
  const sendToModel = vi.fn();
  const setFormValues = vi.fn();
  const mediaManager = new MediaManager(blockTypeRegistry, BLOCK_TYPES, async () => '');
  return {
    sendToModel,
    setFormValues,
    ...createDocModelSenders({
      sendToModel,
      mediaManager,
      blockTypes: BLOCK_TYPES,
      convertFormValues: blockEditorRegistry.convertFormValues,
      setFormValues,
    }),
  };
}

describe('block senders', () => {
  it.each([
    [false, 'add_block'],
    [true, 'edit_block'],
  ])('as edit %s sends %s and keeps the block without its media source', (asEdit, type) => {
    const s = senders();
    s.submitToDocModel(
      { type: 'header', id: 'h', src: 'data:image/png;base64,AA', filepath: '/p/a.png', caption: 'a.png' },
      asEdit,
    );
    const block = { type: 'header', caption: 'a.png', filepath: '/p/a.png', id: 'h', src: 'data:image/png;base64,AA' };
    expect(s.sendToModel).toHaveBeenCalledWith({ type, request: block });
    expect(Object.keys(s.sendToModel.mock.calls[0][0].request)).toEqual(Object.keys(block));
    expect(s.setFormValues).toHaveBeenCalledWith({ type: 'header', caption: 'a.png', filepath: '/p/a.png', id: 'h' });
  });

  it('removes a block by id', () => {
    const s = senders();
    s.removeBlock('b7');
    expect(s.sendToModel).toHaveBeenCalledWith({ type: 'remove_block', request: 'b7' });
  });
});

describe('workspace submit', () => {
  it.each([
    ['an addition closes the sidebar', [false], true],
    ['an edit keeps it open', [true], false],
    ['an addition that stays open', [false, true], false],
    ['an edit asked to close', [true, false, true], true],
    ['an addition asked not to close', [false, false, false], false],
  ])('%s', (_name, args, closes) => {
    const closeSidebar = vi.fn();
    const submitToDocModel = vi.fn();
    createBlockSubmit({ closeSidebar, submitToDocModel })({ type: 'banner' }, ...args);
    expect(closeSidebar).toHaveBeenCalledTimes(closes ? 1 : 0);
    expect(submitToDocModel).toHaveBeenCalledWith({ type: 'banner' }, args[0]);
  });
});
