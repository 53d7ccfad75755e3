// @vitest-environment jsdom
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { renderBlockView } from './blockView.testutil.jsx';

// Drawing MUI forms in jsdom is slow on a busy machine.
vi.setConfig({ testTimeout: 30000, hookTimeout: 30000 });

let view;
beforeEach(() => vi.spyOn(console, 'warn').mockImplementation(() => {}));
afterEach(async () => {
  await view?.unmount();
  view = null;
  vi.restoreAllMocks();
});

const cards = (v) => [...v.container.querySelectorAll('[data-block-card]')];

describe('Add Block list', () => {
  it.each([
    ['an empty page', [], []],
    ['a page with a header', [{ type: 'header', id: 'h' }], ['header']],
    [
      'a page with header and footer',
      [{ type: 'header' }, { type: 'footer' }, { type: 'banner' }],
      ['header', 'footer'],
    ],
  ])('on %s disables only the single-use cards', async (_name, blocks, disabled) => {
    view = await renderBlockView({ definition: { blocks } });
    const list = cards(view);
    expect(list.map((card) => card.dataset.blockCard)).toEqual([
      'banner',
      'centred',
      'bg-image',
      'header',
      'footer',
      'webmap91',
      'sidetext',
      'spacer',
      'two-column',
      'bg-video',
    ]);
    const off = list.filter((card) => card.classList.contains('Mui-disabled')).map((card) => card.dataset.blockCard);
    expect(off).toEqual(disabled);
    expect(view.container.textContent).toContain('Add Block');
  });

  it('closes the sidebar from its close button', async () => {
    view = await renderBlockView();
    await view.click(view.q('[aria-label="close drawer"]'));
    expect(view.closeSidebar).toHaveBeenCalled();
  });

  it('opens the chosen type form from empty values, with its skeleton', async () => {
    view = await renderBlockView();
    await view.run(({ formState }) => formState.setFormValues({ type: 'centred', id: 'old', content: 'stale' }));
    await view.click(view.q('[data-block-card="centred"]'));
    expect(view.state.formState.blockForm).toBe('centred');
    expect(view.state.formState.formValues).toEqual({});
    expect(view.state.formState.currentBlockId).toBe(null);
    expect(view.q('textarea').value).toBe('');
    const preview = view.services.setBlockPreview.mock.calls.at(-1)[0];
    expect(preview.props).toMatchObject({ type: 'centred', duration: 6000 });
  });

  it('sets no skeleton for a type without one', async () => {
    view = await renderBlockView();
    await view.click(view.q('[data-block-card="banner"]'));
    expect(view.services.setBlockPreview).toHaveBeenLastCalledWith(null);
  });
});

describe('opening a stored block', () => {
  const definition = { blocks: [{ type: 'banner', id: 'b1', content: 'Hello', extra: 'kept' }] };

  it('fills the form, turns edit mode on and keeps unshown fields', async () => {
    view = await renderBlockView({ definition });
    await view.run(({ view: v }) => v.openForEditing('b1'));
    expect(view.state.view.editMode).toBe(true);
    expect(view.state.formState.currentBlockId).toBe('b1');
    expect(view.q('textarea').value).toBe('Hello');
    expect(view.submitButton().textContent).toBe('Save Block');
    expect(view.submitButton().disabled).toBe(true);
    await view.type(view.q('textarea'), 'Hello again');
    expect(view.state.formState.isDirty).toBe(true);
    await view.submit();
    expect(view.services.sendToModel).toHaveBeenCalledWith({
      type: 'edit_block',
      request: { type: 'banner', content: 'Hello again', extra: 'kept', id: 'b1' },
    });
    expect(view.state.formState.isDirty).toBe(false);
    expect(view.state.formState.blockForm).toBe('banner');
    expect(view.closeSidebar).not.toHaveBeenCalled();
  });

  it('logs and does nothing for an id the page does not hold', async () => {
    const log = vi.spyOn(console, 'log').mockImplementation(() => {});
    view = await renderBlockView({ definition });
    await view.run(({ view: v }) => v.openForEditing('zz'));
    expect(log).toHaveBeenCalledWith('Block (zz) not found in definition. Edit failed.');
    expect(view.state.formState.blockForm).toBe('');
    expect(view.state.view.editMode).toBe(false);
  });

  it('closing the sidebar closes the open form but keeps its values', async () => {
    view = await renderBlockView({ definition });
    await view.run(({ view: v }) => v.openForEditing('b1'));
    await view.run(({ setSidebarOpen }) => setSidebarOpen(false));
    expect(view.state.formState.blockForm).toBe('');
    expect(view.state.formState.formValues.id).toBe('b1');
  });
});

describe('server errors', () => {
  it('sets the flag and names the host in the notice', async () => {
    view = await renderBlockView();
    await view.run(({ view: v }) => v.onServerError(new Error('down'), 'https://maps.example.org/kvx/'));
    expect(view.state.view.hasError).toBe(true);
    expect(view.services.setSnackbarError).toHaveBeenCalledWith('Server unavailable: maps.example.org');
  });
});
