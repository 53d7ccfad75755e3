// @vitest-environment jsdom
import { act } from 'react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { renderBlockView } from '../blockView.testutil.jsx';

// Drawing MUI forms in jsdom is slow on a busy machine.
vi.setConfig({ testTimeout: 30000, hookTimeout: 30000 });

let view;
afterEach(async () => {
  await view?.unmount();
  view = null;
  vi.restoreAllMocks();
});

const sent = (v) => v.services.sendToModel.mock.calls.map(([message]) => message);
const input = (name) => view.q(`input[name="${name}"], textarea[name="${name}"]`);
const fileButton = () => view.q('[data-testid="select-file"]');
const offsetBox = () => view.q('input[type="number"]:not([name])');
const helperTexts = () => [...view.container.querySelectorAll('.MuiFormHelperText-root')].map((el) => el.textContent);

async function chooseOption(selector, value) {
  const combo = view.q(selector);
  await act(async () => combo.dispatchEvent(new MouseEvent('mousedown', { bubbles: true, button: 0 })));
  await view.click(document.body.querySelector(`[role="option"][data-value="${value}"]`));
}

async function addForm(type, services) {
  view = await renderBlockView({ services });
  await view.click(view.q(`[data-block-card="${type}"]`));
}

async function editBlock(block, services) {
  view = await renderBlockView({ definition: { blocks: [block] }, services });
  await view.run(({ view: v }) => v.openForEditing(block.id));
}

describe('image form', () => {
  it('adds a chosen image and shows its name', async () => {
    const browseFile = vi.fn(async () => '/pics/hill.jpg');
    await addForm('bg-image', { browseFile });
    expect(view.q('form').textContent).toContain('Image');
    expect(fileButton().textContent).toBe('Select image');
    await view.click(fileButton());
    expect(fileButton().textContent).toBe('hill.jpg');
    expect(view.submitButton().disabled).toBe(false);
    await view.submit();
    expect(sent(view)).toEqual([
      {
        type: 'add_block',
        request: {
          type: 'bg-image',
          caption: 'hill.jpg',
          filepath: '/pics/hill.jpg',
          fixed: false,
          height: 500,
          offset: 0,
          parallax: false,
        },
      },
    ]);
  });

  it.each([
    ['24.5', 'Min: 25px'],
    ['', 'Height is required'],
    ['25', null],
    ['5000', null],
  ])('height %j shows %j', async (height, message) => {
    await editBlock({ type: 'bg-image', id: 'i', caption: 'a.png', filepath: '/a.png', height: 300, offset: 0 });
    await view.type(input('height'), height);
    if (message) expect(helperTexts()).toContain(message);
    else expect(helperTexts().filter((text) => text.startsWith('Min') || text.startsWith('Height'))).toEqual([]);
  });

  it('refuses to add an image that was never chosen', async () => {
    const error = vi.spyOn(console, 'error').mockImplementation(() => {});
    await addForm('bg-image');
    await view.type(input('height'), '600');
    await view.submit();
    expect(sent(view)).toEqual([]);
    expect(error).toHaveBeenCalledWith('Form validation failed:', expect.anything());
    expect(helperTexts()).toContain('Please select an image file');
  });

  it('shows a 3D-scroll offset the way the author sees it', async () => {
    await editBlock({
      type: 'bg-image',
      id: 'i',
      caption: 'a.png',
      filepath: '/a.png',
      height: 300,
      offset: -30,
      parallax: true,
    });
    expect(offsetBox().value).toBe('30');
    await view.type(input('height'), '310');
    await view.submit();
    expect(sent(view).at(-1).request).toMatchObject({ offset: -30, parallax: true, height: 310 });
  });

  it.each([
    ['fixed', '0', true],
    ['parallax', '30', false],
  ])('from Normal with offset 30 to %s leaves offset %s (slider disabled: %s)', async (imageType, offset, disabled) => {
    await editBlock({ type: 'bg-image', id: 'i', caption: 'a.png', filepath: '/a.png', height: 300, offset: 30 });
    await chooseOption('#muiselect_imagetype', imageType);
    expect(offsetBox().value).toBe(offset);
    expect(offsetBox().disabled).toBe(disabled);
  });

  it('a centred title disables the corner but still writes it', async () => {
    await editBlock({
      type: 'bg-image',
      id: 'i',
      caption: 'a.png',
      filepath: '/a.png',
      height: 300,
      offset: 0,
      screen: { content: 'Hi', position: 'br', type: 'text_screen' },
    });
    expect(view.q('#muiselect_position').getAttribute('aria-disabled')).toBeNull();
    await chooseOption('#muiselect_screen_type', 'centred_title');
    expect(view.q('#muiselect_position').getAttribute('aria-disabled')).toBe('true');
    await view.submit();
    expect(sent(view).at(-1).request.screen).toMatchObject({
      position: 'br',
      bottom_right: true,
      direction: 'slide-up',
      type: 'centred_title',
    });
  });

  it('marks a stored image that is gone', async () => {
    await editBlock(
      { type: 'bg-image', id: 'i', caption: 'a.png', filepath: '/a.png', height: 300, offset: 0 },
      { fileExists: vi.fn(async () => false) },
    );
    expect(fileButton().className).toContain('MuiButton-colorError');
    expect(view.container.textContent).toContain('File not found');
  });
});

describe('video form', () => {
  it('adds a chosen video with its extension', async () => {
    const browseFile = vi.fn(async () => 'C:\\clips\\sea.webm');
    await addForm('bg-video', { browseFile });
    await view.click(fileButton());
    expect(browseFile).toHaveBeenCalledWith('Select video', [
      { name: 'Videos', extensions: ['mp4', 'ogg', 'ogv', 'webm'] },
    ]);
    await view.submit();
    expect(sent(view)[0].request).toEqual({
      type: 'bg-video',
      height: 400,
      video: {
        autostart: true,
        caption: 'sea.webm',
        controls: false,
        ext: 'webm',
        filepath: 'C:\\clips\\sea.webm',
        loop: true,
        muted: true,
      },
    });
  });

  it('keeps one of autostart and controls on', async () => {
    await editBlock({
      type: 'bg-video',
      id: 'v',
      height: 400,
      video: {
        autostart: true,
        controls: false,
        caption: 'a.mp4',
        ext: 'mp4',
        filepath: '/a.mp4',
        loop: true,
        muted: true,
      },
    });
    await view.click(input('autostart'));
    expect(input('controls').checked).toBe(true);
    await view.click(input('controls'));
    expect(input('autostart').checked).toBe(true);
  });

  it('a failing dialog marks the button and logs', async () => {
    const error = vi.spyOn(console, 'error').mockImplementation(() => {});
    await addForm('bg-video', { browseFile: vi.fn(async () => Promise.reject(new Error('no dialog'))) });
    await view.click(fileButton());
    expect(error).toHaveBeenCalledWith('Failed to load video:', expect.any(Error));
    expect(fileButton().className).toContain('MuiButton-colorError');
    expect(fileButton().textContent).toBe('Select video');
  });

  it('disables the overlay fields while the overlay is off', async () => {
    await addForm('bg-video');
    expect(input('screen_text').disabled).toBe(true);
    await view.click(input('screen'));
    expect(input('screen_text').disabled).toBe(false);
  });
});
