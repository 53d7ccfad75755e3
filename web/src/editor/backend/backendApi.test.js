import { describe, expect, it, vi } from 'vitest';
import { createBackendApi } from './backendApi.js';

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
    ['registerMedia', ['/p/a_media/x.webm'], 'shell.media.register', { path: '/p/a_media/x.webm' }],
    ['releaseMedia', [], 'shell.media.release', undefined],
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

  it('passes a failure text on as the rejection, and the version from the shell', async () => {
    const api = createBackendApi(
      async () => Promise.reject('No such file or directory (os error 2)'),
      async () => '0.1.0',
    );
    await expect(api.openFile('/gone')).rejects.toBe('No such file or directory (os error 2)');
    await expect(api.getVersion()).resolves.toBe('0.1.0');
  });
});
