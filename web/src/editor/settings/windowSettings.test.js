import { describe, expect, it, vi } from 'vitest';
import { createWindowSettings, splitLimits } from './windowSettings.js';
import { configDocument } from '../testing/fixtures.js';

function fakeStore(values = {}) {
  const data = { ...values };
  return {
    data,
    get: vi.fn(async (key) => data[key]),
    set: vi.fn(async (key, value) => {
      data[key] = value;
    }),
    save: vi.fn(async () => {}),
  };
}

describe('window settings', () => {
  const limits = splitLimits(configDocument().view, 1280);

  it('computes the limits from the window width', () => {
    expect(limits).toEqual({ max: 1025, min: 480 });
  });

  it.each([
    ['nothing stored', undefined, 480],
    ['a stored width inside the limits', 700, 700],
    ['a stored width above the maximum', 2000, 1025],
    ['a stored width below the minimum', 100, 480],
    ['a stored text', '700', 480],
  ])('getSplit with %s', async (_name, stored, expected) => {
    const settings = createWindowSettings(fakeStore({ 'window:split': stored }), limits);
    await expect(settings.getSplit()).resolves.toBe(expected);
  });

  it('writes each value to the file at once', async () => {
    const store = fakeStore();
    const settings = createWindowSettings(store, limits);
    await settings.setSplit(600);
    await settings.setEditorVisibility(true);
    expect(store.data).toEqual({ 'window:split': 600, 'editor:visible': true });
    expect(store.save).toHaveBeenCalledTimes(2);
  });
});
