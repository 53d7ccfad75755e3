import { describe, expect, it, vi } from 'vitest';
import { createStorage } from '../state/storage.js';
import { memoryStorage } from '../testing/fixtures.js';
import { THEME_KEY } from './themeChoice.js';
import { createUIThemeState } from './uiThemeState.js';
import { fakeColourScheme } from './fakeMedia.js';

function setUp({ stored, systemDark = false } = {}) {
  const raw = memoryStorage(stored === undefined ? {} : { [THEME_KEY]: stored });
  const scheme = fakeColourScheme(systemDark);
  const state = createUIThemeState({ storage: createStorage(raw), matchMedia: scheme.matchMedia });
  return { raw, scheme, state };
}

describe('createUIThemeState', () => {
  it.each([
    ['nothing stored, dark system', undefined, true, { userTheme: 'system', appTheme: 'dark' }],
    ['"dark" stored, light system', 'dark', false, { userTheme: 'dark', appTheme: 'dark' }],
    ['"light" stored, dark system', 'light', true, { userTheme: 'light', appTheme: 'light' }],
    ['"system" stored, light system', 'system', false, { userTheme: 'system', appTheme: 'light' }],
    ['a stored text that is no mode', 'sepia', true, { userTheme: 'light', appTheme: 'light' }],
  ])('starts with %s', (_name, stored, systemDark, expected) => {
    expect(setUp({ stored, systemDark }).state.get()).toEqual(expected);
  });

  it('follows the system while the choice is "system" and ignores it otherwise', () => {
    const { scheme, state } = setUp({ systemDark: true });
    const stop = state.followSystem();
    scheme.set(false);
    expect(state.get().appTheme).toBe('light');
    state.setTheme('dark');
    scheme.set(false);
    scheme.set(true);
    scheme.set(false);
    expect(state.get()).toEqual({ userTheme: 'dark', appTheme: 'dark' });
    state.setTheme('system');
    expect(state.get().appTheme).toBe('light');
    stop();
    expect(scheme.listenerCount()).toBe(0);
  });

  it('stores a choice given in any case and ignores words that are no mode', () => {
    const { raw, state } = setUp({ stored: 'dark' });
    const listener = vi.fn();
    state.subscribe(listener);
    state.setTheme('  LIGHT ');
    expect(raw.getItem(THEME_KEY)).toBe('light');
    expect(state.get()).toEqual({ userTheme: 'light', appTheme: 'light' });
    state.setTheme('sepia');
    state.setTheme(undefined);
    expect(raw.getItem(THEME_KEY)).toBe('light');
    expect(listener).toHaveBeenCalledTimes(1);
  });
});
