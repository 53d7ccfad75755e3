import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { themeLabel, themeOptions, themesRevealPath } from './themeList.js';
import { compareOptions, newOptionValues } from './optionChanges.js';
import { updatePageOptions } from './updatePageOptions.js';

describe('theme list', () => {
  it.each([
    ['default', 'Default'],
    ['dark-blue', 'Dark-blue'],
    ['Ocean', 'Ocean'],
    ['élan', 'Élan'],
    ['', ''],
  ])('%j shows as %j', (name, label) => {
    expect(themeLabel(name)).toBe(label);
  });

  it('keeps the order of the names it was given', () => {
    expect(themeOptions(['zeta', 'alpha'])).toEqual([
      { value: 'zeta', label: 'Zeta' },
      { value: 'alpha', label: 'Alpha' },
    ]);
  });

  it.each([
    ['', ['default'], null],
    [
      '/home/a/.config/com.tornwel.folvaren/themes',
      ['default', 'dark'],
      '/home/a/.config/com.tornwel.folvaren/themes/default.css',
    ],
    ['/themes/', ['x'], '/themes/x.css'],
    ['/themes', [], '/themes'],
    ['C:\\Users\\A\\themes', ['dark'], 'C:\\Users\\A\\themes\\dark.css'],
  ])('themes folder %j with %j reveals %j', (dir, names, expected) => {
    expect(themesRevealPath(dir, names)).toBe(expected);
  });
});

describe('option changes', () => {
  const page = { locale: 'en-GB', favicon: '/icons/a.png', theme: 'default', title: 'Story', blocks: [] };

  it('orders the values locale, favicon, theme, title and adds only the optional ones given', () => {
    expect(Object.keys(newOptionValues({ title: 'T', theme: 'x', favicon: '', locale: 'fr' }))).toEqual([
      'locale',
      'favicon',
      'theme',
      'title',
    ]);
    expect(newOptionValues({ title: 'T', theme: 'x' })).toEqual({ theme: 'x', title: 'T' });
  });

  it.each([
    ['nothing changed', { favicon: '/icons/a.png', theme: 'default', title: 'Story' }, false, false],
    ['the title', { favicon: '/icons/a.png', theme: 'default', title: 'Story 2' }, true, false],
    ['the icon cleared', { favicon: '', theme: 'default', title: 'Story' }, true, false],
    ['the theme', { favicon: '/icons/a.png', theme: 'dark', title: 'Story' }, true, true],
    ['no favicon given', { theme: 'default', title: 'Story' }, false, false],
  ])('%s', (_name, options, changed, themeChanged) => {
    expect(compareOptions(options, page)).toMatchObject({ changed, themeChanged });
  });

  it('counts a missing favicon or locale on the page as empty', () => {
    expect(
      compareOptions({ favicon: '', locale: '', theme: 'd', title: 't' }, { theme: 'd', title: 't' }).changed,
    ).toBe(false);
  });
});

describe('updatePageOptions', () => {
  let sent;
  let calls;
  const page = { favicon: '', theme: 'default', title: 'Story', blocks: [] };
  const deps = (css = 'body{}') => ({
    definition: page,
    sendToModel: (m) => sent.push(m),
    loadThemeCss: vi.fn(async (name) => {
      calls.push(`load ${name}`);
      return css;
    }),
    watchTheme: vi.fn((name) => calls.push(`watch ${name}`)),
    warn: vi.fn(),
  });
  beforeEach(() => {
    vi.useFakeTimers();
    sent = [];
    calls = [];
  });
  afterEach(() => vi.useRealTimers());

  it('sends nothing when nothing changed', async () => {
    const d = deps();
    expect(updatePageOptions({ favicon: '', theme: 'default', title: 'Story' }, d)).toBe(false);
    await vi.advanceTimersByTimeAsync(10);
    expect(sent).toEqual([]);
    expect(calls).toEqual([]);
  });

  it('sends a title change and reads no theme', async () => {
    updatePageOptions({ favicon: '', theme: 'default', title: 'New' }, deps());
    await vi.advanceTimersByTimeAsync(10);
    expect(sent).toEqual([{ type: 'options_update', request: { favicon: '', theme: 'default', title: 'New' } }]);
    expect(calls).toEqual([]);
  });

  it('after a theme change reads the theme 1 ms later, then watches it', async () => {
    updatePageOptions({ favicon: '', theme: 'dark', title: 'Story' }, deps());
    expect(sent.map((m) => m.type)).toEqual(['options_update']);
    expect(calls).toEqual([]);
    await vi.advanceTimersByTimeAsync(1);
    expect(calls).toEqual(['load dark', 'watch dark']);
  });

  it('warns when the new theme has no CSS and still watches it', async () => {
    const d = deps('');
    updatePageOptions({ favicon: '', theme: 'gone', title: 'Story' }, d);
    await vi.advanceTimersByTimeAsync(1);
    expect(d.warn).toHaveBeenCalledWith("Theme 'gone' not found.", 'useDocumentManager');
    expect(calls).toEqual(['load gone', 'watch gone']);
  });
});
