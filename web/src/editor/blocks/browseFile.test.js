import { describe, expect, it, vi } from 'vitest';
import { t } from '../i18n/translate.js';
import { chooseImage, createBrowseFile } from './browseFile.js';

describe('file dialog helper', () => {
  it.each([
    ['/a/b.png', '/a/b.png'],
    [{ path: '/a/c.jpg' }, '/a/c.jpg'],
    [null, false],
    ['', false],
    [undefined, false],
  ])('answer %j gives %j', async (answer, expected) => {
    const dialogs = { open: vi.fn(async () => answer), save: vi.fn() };
    expect(await createBrowseFile(dialogs)('T', [])).toEqual(expected);
  });

  it('opens a save dialog when asked, with one choice', async () => {
    const dialogs = { open: vi.fn(), save: vi.fn(async () => '/x.html') };
    await createBrowseFile(dialogs)('Save', [{ name: 'Web', extensions: ['html'] }], false, '/home');
    expect(dialogs.save).toHaveBeenCalledWith({
      filters: [{ name: 'Web', extensions: ['html'] }],
      multiple: false,
      title: 'Save',
      defaultPath: '/home',
    });
  });

  it('asks for an image with the image filter', async () => {
    const browse = vi.fn(async () => '/p.webp');
    expect(await chooseImage(browse, t)).toBe('/p.webp');
    expect(browse).toHaveBeenCalledWith('Select Image', [{ name: 'Images', extensions: ['jpg', 'png', 'webp'] }]);
  });
});
