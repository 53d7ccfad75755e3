import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { createThemeCssLoader } from './themeCssLoader.js';
import { createThemeWatcher, onThemeFileChanged } from './themeWatcher.js';

const page = { title: 'Story', theme: 'default', blocks: [] };

function setUp({ themesDir = '/themes', previous, read } = {}) {
  const sent = [];
  const notices = [];
  const deps = {
    readThemeFile: vi.fn(read ?? (async (name) => ({ content: `/* ${name} */`, error: null }))),
    getThemesDir: () => themesDir,
    getDefinition: () => page,
    getPreviousTheme: () => previous,
    sendToModel: (m) => sent.push(m),
    notifyWarning: (text) => notices.push(['warning', text]),
    notifyError: (text) => notices.push(['error', text]),
  };
  return { loader: createThemeCssLoader(deps), deps, sent, notices };
}

beforeEach(() => {
  vi.spyOn(console, 'warn').mockImplementation(() => {});
  vi.spyOn(console, 'error').mockImplementation(() => {});
});
afterEach(() => vi.restoreAllMocks());

describe('loadThemeCss', () => {
  it('hands the CSS to the model with the page carrying the theme', async () => {
    const { loader, sent } = setUp();
    expect(await loader.loadThemeCss('dark')).toBe('/* dark */');
    expect(sent).toEqual([
      { type: 'update_theme_css', request: { css: '/* dark */', definition: { ...page, theme: 'dark' } } },
    ]);
    expect(loader.currentCss()).toBe('/* dark */');
  });

  it.each([
    [
      'a native error',
      async () => ({ content: null, error: 'Theme file not found: /themes/gone.css' }),
      [['warning', 'Theme file not found: /themes/gone.css']],
      ['[usePageTheme] load theme error:', 'Theme file not found: /themes/gone.css'],
    ],
    [
      'a failed call',
      async () => {
        throw 'Bridge down';
      },
      [['error', 'Failed to load theme: Bridge down']],
      null,
    ],
    ['empty content', async () => ({ content: '', error: null }), [], null],
  ])('gives back "" after %s and keeps the previous CSS in the model', async (_name, read, notices, warning) => {
    const s = setUp({ read });
    expect(await s.loader.loadThemeCss('gone')).toBe('');
    expect(s.sent).toEqual([]);
    expect(s.notices).toEqual(notices);
    if (warning) expect(console.warn).toHaveBeenCalledWith(...warning);
    expect(console.warn).toHaveBeenCalledWith("[usePageTheme] Theme 'gone' not found");
  });

  it.each([
    ['no themes folder', '', 'dark'],
    ['no name', '/themes', ''],
  ])('reads nothing with %s', async (_name, themesDir, theme) => {
    const s = setUp({ themesDir });
    expect(await s.loader.loadThemeCss(theme)).toBe('');
    expect(s.deps.readThemeFile).not.toHaveBeenCalled();
  });

  it('skips the theme already drawn with its CSS loaded, unless forced', async () => {
    const s = setUp({ previous: 'dark' });
    await s.loader.loadThemeCss('dark');
    expect(await s.loader.loadThemeCss('dark')).toBe('/* dark */');
    expect(s.deps.readThemeFile).toHaveBeenCalledTimes(1);
    await s.loader.loadThemeCss('dark', true);
    expect(s.deps.readThemeFile).toHaveBeenCalledTimes(2);
  });

  it('lets a second request for the theme being read wait until the model has it; another theme goes ahead with a warning', async () => {
    const pending = {};
    const s = setUp({ read: (name) => new Promise((resolve) => (pending[name] = resolve)) });
    const first = s.loader.loadThemeCss('dark');
    // Whoever asks second (opening a page, say) sends its page after the theme.
    const second = s.loader.loadThemeCss('dark').then((css) => {
      s.sent.push({ type: 'after-second', request: {} });
      return css;
    });
    const other = s.loader.loadThemeCss('light');
    expect(console.warn).toHaveBeenCalledWith("[usePageTheme] Request to load theme 'light' while loading 'dark'");
    pending.light({ content: 'light{}' });
    pending.dark({ content: 'dark{}' });
    expect(await Promise.all([first, second, other])).toEqual(['dark{}', 'dark{}', 'light{}']);
    expect(s.sent.map((m) => m.request.css ?? m.type)).toEqual(['light{}', 'dark{}', 'after-second']);
    expect(s.deps.readThemeFile).toHaveBeenCalledTimes(2);
  });
});

describe('theme watch', () => {
  it('watches each new theme once, also after a failure', async () => {
    const watchTheme = vi.fn(async (name) => {
      if (name === 'bad') throw 'Theme not found';
    });
    const watch = createThemeWatcher(watchTheme);
    for (const name of ['default', 'default', 'bad', 'bad', '', 'dark', 'bad']) watch(name);
    await new Promise((resolve) => setTimeout(resolve, 0));
    expect(watchTheme.mock.calls.map(([n]) => n)).toEqual(['default', 'bad', 'dark', 'bad']);
    expect(console.error).toHaveBeenCalledWith('Failed to watch theme:', 'Theme not found');
  });

  it.each([
    ['a CSS text', 'body{color:red}', 1],
    ['an empty text', '', 0],
    ['no payload', undefined, 0],
  ])('a changed file with %s', (_name, payload, count) => {
    const sent = [];
    const warn = vi.fn();
    onThemeFileChanged(payload, { getDefinition: () => page, sendToModel: (m) => sent.push(m), warn });
    expect(sent).toHaveLength(count);
    if (count) expect(sent[0]).toEqual({ type: 'update_theme_css', request: { css: payload, definition: page } });
    else expect(warn).toHaveBeenCalledWith('CSS contents empty, theme update aborted.', 'useThemeWatcher');
  });
});
