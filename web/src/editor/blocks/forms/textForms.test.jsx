// @vitest-environment jsdom
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { openQuestion, renderBlockView } from '../blockView.testutil.jsx';

// Drawing MUI forms in jsdom is slow on a busy machine.
vi.setConfig({ testTimeout: 30000, hookTimeout: 30000 });

let view;
beforeEach(() => vi.spyOn(console, 'warn').mockImplementation(() => {}));
afterEach(async () => {
  await view?.unmount();
  view = null;
  vi.restoreAllMocks();
});

const sent = (v) => v.services.sendToModel.mock.calls.map(([message]) => message);
const fieldNames = (v) =>
  [...v.container.querySelectorAll('form input[name], form textarea[name]')]
    .filter((el) => el.getAttribute('aria-hidden') !== 'true')
    .map((el) => el.name);

async function addForm(type, definition) {
  view = await renderBlockView({ definition });
  await view.click(view.q(`[data-block-card="${type}"]`));
}

async function editBlock(block) {
  view = await renderBlockView({ definition: { blocks: [block] } });
  await view.run(({ view: v }) => v.openForEditing(block.id));
}

describe('text block forms', () => {
  it.each([
    ['banner', 'Banner', ['id', 'content'], true],
    ['centred', 'Centred content', ['id', 'content'], true],
    ['footer', 'Page footer', ['id', 'content'], true],
    ['header', 'Page header', ['id', 'caption', 'filepath', 'title', 'sticky'], false],
    ['two-column', 'Text Columns', ['id', 'left', 'right'], true],
    ['spacer', 'Spacer', ['id', 'height'], false],
  ])('%s form: title %j, fields %j, tips %s', async (type, title, fields, tips) => {
    await addForm(type);
    expect(view.q('form').textContent).toContain(title);
    expect(fieldNames(view)).toEqual(expect.arrayContaining(fields));
    expect(Boolean(view.q('[data-testid="markdown-tips"]'))).toBe(tips);
    expect(view.submitButton().textContent).toBe('Add Block');
  });

  it('a new banner stays disabled until typed, then adds and closes', async () => {
    await addForm('banner');
    expect(view.submitButton().disabled).toBe(true);
    await view.type(view.q('textarea[name="content"]'), 'Welcome');
    expect(view.submitButton().disabled).toBe(false);
    await view.submit();
    expect(sent(view)).toEqual([{ type: 'add_block', request: { type: 'banner', content: 'Welcome', id: '' } }]);
    expect(Object.keys(sent(view)[0].request)).toEqual(['type', 'content', 'id']);
    expect(view.closeSidebar).toHaveBeenCalled();
    expect(view.state.formState.blockForm).toBe('');
  });

  it('a new spacer can be added at once with height 32', async () => {
    await addForm('spacer');
    expect(view.submitButton().disabled).toBe(false);
    await view.submit();
    expect(sent(view)[0]).toEqual({ type: 'add_block', request: { type: 'spacer', height: 32, id: '' } });
  });

  it('an edited spacer shows its height and moves in steps of 8', async () => {
    await editBlock({ type: 'spacer', id: 's1', height: 200 });
    const slider = view.q('input[type="range"]');
    expect(slider.value).toBe('200');
    expect(view.submitButton().disabled).toBe(false);
    await view.type(slider, '192');
    await view.submit();
    expect(sent(view).at(-1).request).toEqual({ type: 'spacer', height: 192, id: 's1' });
  });

  // The height is stored as a number within 8..480, whatever is typed.
  it.each([
    ['a number within the limits', '100', 100],
    ['too high', '1000', 480],
    ['too low', '2', 8],
    ['nothing (keeps the height)', '', 200],
    ['a fraction', '99.6', 100],
  ])('a typed height: %s', async (_name, typed, stored) => {
    await editBlock({ type: 'spacer', id: 's1', height: 200 });
    await view.type(view.q('[data-testid="spacer-height"]'), typed);
    await view.submit();
    expect(sent(view).at(-1).request).toEqual({ type: 'spacer', height: stored, id: 's1' });
  });

  it.each([
    ['text', '1000', 480],
    ['empty text', '', 32],
  ])('a spacer stored with a height of %s opens with a number in the limits', async (_name, height, shown) => {
    await editBlock({ type: 'spacer', id: 's1', height });
    expect(view.q('input[type="range"]').value).toBe(String(shown));
    await view.submit();
    expect(sent(view).at(-1).request).toEqual({ type: 'spacer', height: shown, id: 's1' });
  });

  it('editing text columns changes only the column contents and keeps the id', async () => {
    await editBlock({ type: 'two-column', id: 'c1', left: { content: 'L' }, right: { content: 'R' }, extra: 1 });
    expect(view.q('textarea[name="left"]').value).toBe('L');
    await view.type(view.q('textarea[name="right"]'), 'R2');
    await view.submit();
    const request = sent(view).at(-1).request;
    expect(request).toEqual({ type: 'two-column', id: 'c1', left: { content: 'L' }, right: { content: 'R2' } });
    expect(Object.keys(request)).toEqual(['type', 'id', 'left', 'right']);
  });

  it.each([
    ['banner', false],
    ['centred', true],
    ['footer', true],
    ['two-column', true],
  ])('closing a changed, edited %s asks first: %s', async (type, asks) => {
    const block =
      type === 'two-column'
        ? { type, id: 'b', left: { content: '' }, right: { content: '' } }
        : { type, id: 'b', content: 'x' };
    await editBlock(block);
    await view.type(view.q('textarea'), 'changed');
    await view.click(view.q('[data-testid="form-close"]'));
    if (!asks) {
      expect(openQuestion()).toBeNull();
      expect(view.state.formState.blockForm).toBe('');
      expect(view.closeSidebar).toHaveBeenCalled();
      return;
    }
    expect(openQuestion().text).toContain('Discard Changes');
    expect(openQuestion().text).toContain('You have unsaved changes. Close without saving?');
    await view.click(openQuestion().no);
    expect(view.state.formState.blockForm).toBe(type);
    expect(view.q('textarea').value).toBe('changed');
    await view.click(view.q('[data-testid="form-close"]'));
    await view.click(openQuestion().yes);
    expect(view.state.formState.blockForm).toBe('');
    expect(view.closeSidebar).toHaveBeenCalled();
  });

  it('an unchanged edited centred block closes without asking', async () => {
    await editBlock({ type: 'centred', id: 'b', content: 'x' });
    await view.click(view.q('[data-testid="form-close"]'));
    expect(openQuestion()).toBeNull();
    expect(view.state.formState.blockForm).toBe('');
  });
});

describe('page header form', () => {
  const stored = {
    type: 'header',
    id: 'h1',
    caption: 'logo.png',
    filepath: '/gone/logo.png',
    sticky: true,
    title: 'Old',
  };
  const button = () => view.q('[data-testid="select-file"]');

  it('marks a missing logo and still writes its path back', async () => {
    view = await renderBlockView({
      definition: { blocks: [stored] },
      services: { fileExists: vi.fn(async () => false) },
    });
    await view.run(({ view: v }) => v.openForEditing('h1'));
    expect(view.services.fileExists).toHaveBeenCalledWith('/gone/logo.png');
    expect(button().className).toContain('MuiButton-colorError');
    expect(view.container.textContent).toContain('File not found');
    await view.type(view.q('input[name="title"]'), 'New');
    await view.submit();
    expect(sent(view).at(-1).request).toEqual({ ...stored, title: 'New', src: '' });
  });

  it('a failing existence check counts as missing', async () => {
    view = await renderBlockView({
      definition: { blocks: [stored] },
      services: { fileExists: vi.fn(async () => Promise.reject('boom')) },
    });
    await view.run(({ view: v }) => v.openForEditing('h1'));
    expect(button().className).toContain('MuiButton-colorError');
  });

  it('choosing a picture sets caption and path; clearing resets them', async () => {
    const browseFile = vi.fn(async () => 'C:\\pics\\brand.webp');
    view = await renderBlockView({ definition: { blocks: [stored] }, services: { browseFile } });
    await view.run(({ view: v }) => v.openForEditing('h1'));
    await view.click(button());
    expect(browseFile).toHaveBeenCalledWith('Select Image', [{ name: 'Images', extensions: ['jpg', 'png', 'webp'] }]);
    expect(button().textContent).toBe('brand.webp');
    expect(button().className).toContain('MuiButton-colorSuccess');
    await view.submit();
    expect(sent(view).at(-1).request).toMatchObject({
      caption: 'brand.webp',
      filepath: 'C:\\pics\\brand.webp',
      src: '',
    });
    await view.click(view.q('[data-testid="select-file-clear"]'));
    expect(button().textContent).toBe('Select Image');
    await view.submit();
    expect(sent(view).at(-1).request).toMatchObject({ caption: 'Select Image', filepath: '' });
  });

  it('a cancelled dialog changes nothing', async () => {
    await addForm('header');
    await view.click(button());
    expect(button().textContent).toBe('Select Image');
    expect(view.submitButton().disabled).toBe(true);
  });
});
