import { describe, expect, it, vi } from 'vitest';
import { openWindowSettings } from './openSettings.js';
import { t } from '../i18n/translate.js';

const limits = { min: 480, max: 1000 };

function storeWith(values, extra = {}) {
  const data = { ...values };
  return {
    ...extra,
    get: async (key) => data[key] ?? null,
    set: async (key, value) => {
      data[key] = value;
    },
    save: async () => {},
  };
}

describe('opening the window settings', () => {
  it('gives the stored settings without a notice when the file is sound', async () => {
    const settings = await openWindowSettings(async () => storeWith({ 'window:split': 700 }), limits, t);
    expect(settings.notice).toBeUndefined();
    await expect(settings.getSplit()).resolves.toBe(700);
  });

  it('tells the user where a damaged file was kept and starts with the defaults', async () => {
    const loadStore = vi.fn(async () => storeWith({}, { keptAs: 'settings.bin.damaged' }));
    const settings = await openWindowSettings(loadStore, limits, t);
    expect(loadStore).toHaveBeenCalledWith('settings.bin');
    expect(settings.notice).toEqual({
      message:
        'The settings file was damaged and has been kept as settings.bin.damaged. The editor started with default settings.',
      severity: 'warning',
      duration: 10000,
    });
    await expect(settings.getSplit()).resolves.toBe(480);
  });

  it('starts with settings kept in memory when the store cannot be opened', async () => {
    vi.spyOn(console, 'error').mockImplementation(() => {});
    const settings = await openWindowSettings(
      async () => {
        throw 'Not a regular file: the path names a named pipe';
      },
      limits,
      t,
    );
    expect(settings.notice.message).toBe(
      'The settings file could not be opened (Not a regular file: the path names a named pipe). ' +
        'The editor started with default settings and will not keep changes to them.',
    );
    await expect(settings.getSplit()).resolves.toBe(480);
    await settings.setSplit(800);
    await expect(settings.getSplit()).resolves.toBe(800);
  });
});
