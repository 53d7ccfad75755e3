import { describe, expect, it, vi } from 'vitest';
import { createBackendApi, MEDIA_PIECE_BYTES } from './backendApi.js';
import { ReadLimitError } from './fileTooLarge.js';

describe('createBackendApi', () => {
  it.each([
    ['cancelExit', [], 'cancel_exit', undefined],
    ['colocateMedia', [[{ from: '/a', to: '/b' }]], 'colocate_media', { transfers: [{ from: '/a', to: '/b' }] }],
    ['confirmExit', [], 'confirm_exit', undefined],
    ['getActiveCspHosts', [], 'get_active_csp_hosts', undefined],
    ['getFilesModifiedTime', [['/a', '/b']], 'get_files_mod_time', { filePaths: ['/a', '/b'] }],
    ['getInstallConfigModTime', [], 'install_config_mtime', undefined],
    ['getThemesDir', [], 'get_themes_dir', undefined],
    ['holdPreviewScripts', [], 'shell.preview.hold_scripts', undefined],
    ['listDirectory', ['/p'], 'list_directory', { path: '/p' }],
    ['listThemeFiles', [], 'list_theme_files', undefined],
    ['newDefinition', [], 'new_def', undefined],
    ['openFile', ['/p/a.folvaren'], 'open_file', { filePath: '/p/a.folvaren' }],
    ['openTemplate', ['page'], 'open_template', { name: 'page' }],
    ['previewScriptsHeld', [], 'shell.preview.scripts_held', undefined],
    ['previewHold', [], 'shell.preview.hold', undefined],
    [
      'previewShowing',
      ['"Harbour" (harbour.folvaren)'],
      'shell.preview.showing',
      { page: '"Harbour" (harbour.folvaren)' },
    ],
    ['publish', ['<html>', '/p/a.html'], 'publish', { data: '<html>', filePath: '/p/a.html' }],
    ['readInstallConfig', [], 'read_install_config', undefined],
    ['readThemeFile', ['dark'], 'read_theme_file', { theme: 'dark' }],
    ['realPaths', [['/p/a_media/x.png']], 'shell.path.real_paths', { paths: ['/p/a_media/x.png'] }],
    ['removeFiles', [['/a']], 'remove_files', { filePaths: ['/a'] }],
    ['runPreviewScripts', [], 'shell.preview.run_scripts', undefined],
    ['saveDefinition', ['title: x', '/p/a.folvaren'], 'save_def', { data: 'title: x', filePath: '/p/a.folvaren' }],
    ['updateCspHosts', [['https://maps.example.org']], 'update_csp_hosts', { urls: ['https://maps.example.org'] }],
    ['watchTheme', ['dark'], 'watch_theme', { theme: 'dark' }],
  ])('%s calls %s', async (member, args, command, sent) => {
    const invoke = vi.fn(async () => 'answer');
    const api = createBackendApi(invoke, vi.fn());
    await expect(api[member](...args)).resolves.toBe('answer');
    expect(invoke).toHaveBeenCalledTimes(1);
    expect(invoke.mock.calls[0]).toEqual(sent === undefined ? [command] : [command, sent]);
  });

  it.each([
    [{ '/p/a.png': 1700000000 }, true],
    [{ '/p/a.png': 0 }, false],
    [{}, false],
  ])('fileExists answers %j as %s', async (times, expected) => {
    const invoke = vi.fn(async () => times);
    const api = createBackendApi(invoke, vi.fn());
    await expect(api.fileExists('/p/a.png')).resolves.toBe(expected);
    expect(invoke).toHaveBeenCalledWith('get_files_mod_time', { filePaths: ['/p/a.png'] });
  });

  // A file of `size` bytes whose Base64 text is `size` letters: each call
  // answers the letters of its range.
  it.each([
    ['a small file', 10, 1],
    ['a file of whole pieces', 2 * MEDIA_PIECE_BYTES, 3],
    ['a file of a piece and a bit', MEDIA_PIECE_BYTES + 1, 2],
  ])('openFileAsBase64 reads %s a piece at a time and joins the pieces', async (_name, size, calls) => {
    const text = 'A'.repeat(Math.ceil((size * 4) / 3));
    const invoke = vi.fn(async (_command, { offset, length }) =>
      text.slice((offset / 3) * 4, Math.min(text.length, ((offset + length) / 3) * 4)),
    );
    const api = createBackendApi(invoke, vi.fn());
    await expect(api.openFileAsBase64('/p/clip.mp4')).resolves.toBe(text);
    expect(invoke).toHaveBeenCalledTimes(calls);
    expect(invoke.mock.calls[0]).toEqual([
      'open_file_b64',
      { filePath: '/p/clip.mp4', offset: 0, length: MEDIA_PIECE_BYTES },
    ]);
  });

  it.each([
    ['within', 2 * MEDIA_PIECE_BYTES, 2 * MEDIA_PIECE_BYTES, 'read'],
    ['past', 2 * MEDIA_PIECE_BYTES + 3, 2 * MEDIA_PIECE_BYTES, 'refused'],
    ['far past', 10 * MEDIA_PIECE_BYTES, MEDIA_PIECE_BYTES + 1, 'refused'],
  ])('openFileAsBase64 of a file %s the bytes it may take', async (_name, size, maxBytes, outcome) => {
    const text = 'A'.repeat(Math.ceil((size * 4) / 3));
    const invoke = vi.fn(async (_command, { offset, length }) =>
      text.slice((offset / 3) * 4, Math.min(text.length, ((offset + length) / 3) * 4)),
    );
    const reading = createBackendApi(invoke, vi.fn()).openFileAsBase64('/p/clip.mp4', maxBytes);
    if (outcome === 'read') await expect(reading).resolves.toBe(text);
    else await expect(reading).rejects.toEqual(new ReadLimitError(maxBytes));
    // Never more than a piece past the limit.
    const asked = invoke.mock.calls.reduce((sum, [, { length }]) => sum + length, 0);
    expect(asked).toBeLessThanOrEqual(maxBytes + MEDIA_PIECE_BYTES + 3);
  });

  it('passes a failure text on as the rejection, and the version from the shell', async () => {
    const api = createBackendApi(
      async () => Promise.reject('No such file or directory (os error 2)'),
      async () => '0.1.0',
    );
    await expect(api.openFile('/gone')).rejects.toBe('No such file or directory (os error 2)');
    await expect(api.getVersion()).resolves.toBe('0.1.0');
  });
});
