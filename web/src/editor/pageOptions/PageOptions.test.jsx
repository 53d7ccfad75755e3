// @vitest-environment jsdom
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import PropTypes from 'prop-types';
import { act } from 'react';
import { render, settle } from '../testing/render.jsx';
import { BLOCK_TYPES, configDocument, recordingSessionCopy } from '../testing/fixtures.js';
import { fakeShell } from '../testing/fakeShell.js';
import { DebugProvider } from '../debug/DebugProvider.jsx';
import { BackendProvider } from '../backend/BackendProvider.jsx';
import { ShellProvider } from '../shell/ShellProvider.jsx';
import { AppStateProvider, useAppState } from '../state/AppStateProvider.jsx';
import { MessageBrokerProvider, useBroker } from '../messaging/MessageBrokerProvider.jsx';
import { MediaManager } from '../media/MediaManager.js';
import { createInitialState } from '../state/initialState.js';
import { PageOptions } from './PageOptions.jsx';
import { PageOptionsDialog } from './PageOptionsDialog.jsx';
import { blockTypeRegistry } from '../../blocks/registry.js';

const THEMES_DIR = '/home/ana/.config/com.tornwel.folvaren/themes';
const t = (_key, text) => text;

function Capture({ into }) {
  into.current = { appState: useAppState(), broker: useBroker() };
  return null;
}
Capture.propTypes = { into: PropTypes.object.isRequired };

// The page-options part inside the editor's providers, with a shell whose
// theme commands answer from `themes` (name -> CSS, or null for a missing file).
async function mount({
  themes = { default: 'body{}', 'dark-blue': 'body{background:navy}' },
  props = {},
  list = { fails: false },
} = {}) {
  const eventHandlers = {};
  const fake = fakeShell({
    overrides: {
      list_theme_files: () => {
        if (list.fails) throw 'Themes directory not found';
        return Object.keys(themes);
      },
      read_theme_file: ({ theme }) =>
        themes[theme] ? { content: themes[theme], error: null } : { content: null, error: `Theme not found: ${theme}` },
      watch_theme: () => null,
    },
  });
  fake.shell.listen = vi.fn(async (event, handler) => {
    eventHandlers[event] = handler;
    return () => delete eventHandlers[event];
  });
  const ctx = { current: null };
  const sent = [];
  const onClose = vi.fn();
  const notify = vi.fn();
  const browseFile = vi.fn(async () => '/icons/star.png');
  const element = (open, more = {}) => (
    <ShellProvider shell={fake.shell}>
      <DebugProvider env="prod">
        <BackendProvider invoke={fake.shell.invoke} getVersion={fake.shell.getVersion}>
          <AppStateProvider
            blockTypes={BLOCK_TYPES}
            initialState={createInitialState(configDocument(), 'en-GB')}
            sessionCopy={recordingSessionCopy().sessionCopy}
          >
            <MessageBrokerProvider mediaManager={new MediaManager(blockTypeRegistry, BLOCK_TYPES, async () => '')}>
              <Capture into={ctx} />
              <PageOptions
                t={t}
                open={open}
                onClose={onClose}
                themesDir={THEMES_DIR}
                notify={notify}
                modelReady={false}
                previewReady
                browseFile={browseFile}
                {...props}
                {...more}
              />
            </MessageBrokerProvider>
          </AppStateProvider>
        </BackendProvider>
      </DebugProvider>
    </ShellProvider>
  );
  const view = await render(element(false));
  ctx.current.broker.setModelSender((message) => sent.push(message));
  const reopen = async (open = true) => {
    await view.rerender(element(open));
    await settle();
  };
  return { ...fake, ctx, sent, onClose, notify, browseFile, view, reopen, eventHandlers, element };
}

const q = (selector) => document.body.querySelector(selector);
const button = (text) => [...document.body.querySelectorAll('button')].find((b) => b.textContent === text);
const click = (el) => act(async () => el.click());
async function typeInto(input, value) {
  await act(async () => {
    Object.getOwnPropertyDescriptor(HTMLInputElement.prototype, 'value').set.call(input, value);
    input.dispatchEvent(new Event('input', { bubbles: true }));
  });
}
async function chooseTheme(label) {
  await act(async () =>
    q('[role="combobox"]').dispatchEvent(new MouseEvent('mousedown', { bubbles: true, button: 0 })),
  );
  await click([...document.body.querySelectorAll('[role="option"]')].find((o) => o.textContent === label));
}
const shownTheme = () =>
  q('[role="combobox"]')
    .textContent.replace(/\u200b/g, '')
    .trim();
const ofType = (sent, type) => sent.filter((m) => m.type === type);

let app;
beforeEach(() => {
  vi.spyOn(console, 'warn').mockImplementation(() => {});
  vi.spyOn(console, 'error').mockImplementation(() => {});
});
afterEach(async () => {
  await app?.view.unmount();
  app = undefined;
  vi.restoreAllMocks();
});

describe('Page Options dialog', () => {
  it('lists the themes at each opening and saves nothing when nothing changed', async () => {
    app = await mount();
    await app.reopen();
    expect(q('[role="combobox"]').textContent).toBe('Default');
    await act(async () =>
      q('[role="combobox"]').dispatchEvent(new MouseEvent('mousedown', { bubbles: true, button: 0 })),
    );
    expect([...document.body.querySelectorAll('[role="option"]')].map((o) => o.textContent)).toEqual([
      'Default',
      'Dark-blue',
    ]);
    await act(async () =>
      document.activeElement.dispatchEvent(new KeyboardEvent('keydown', { key: 'Escape', bubbles: true })),
    );
    await click(button('Save'));
    expect(app.onClose).toHaveBeenCalled();
    expect(app.sent).toEqual([]);
    expect(app.calls.filter((c) => c === 'list_theme_files')).toHaveLength(1);
  });

  it('sends a title change without reading a theme', async () => {
    app = await mount();
    await app.reopen();
    await typeInto(q('[data-testid="page-title"]'), 'Harbour Walk');
    await click(button('Save'));
    await settle();
    expect(app.sent).toEqual([
      { type: 'options_update', request: { favicon: '', theme: 'default', title: 'Harbour Walk' } },
    ]);
    expect(app.calls).not.toContain('read_theme_file');
  });

  it('sends a theme change, then the new theme CSS, and watches the new file', async () => {
    app = await mount();
    await app.reopen();
    await chooseTheme('Dark-blue');
    await click(button('Save'));
    await settle();
    expect(app.sent.map((m) => m.type)).toEqual(['options_update', 'update_theme_css']);
    expect(app.sent[0].request.theme).toBe('dark-blue');
    expect(app.sent[1].request).toEqual({
      css: 'body{background:navy}',
      definition: expect.objectContaining({ theme: 'dark-blue', title: 'New Page' }),
    });
    expect(app.calls.slice(-2)).toEqual(['read_theme_file', 'watch_theme']);
  });

  it('keeps a page theme that is not listed: the select shows empty and Save passes it on', async () => {
    app = await mount({ themes: { other: 'x{}' } });
    await app.reopen();
    expect(shownTheme()).toBe('');
    await typeInto(q('[data-testid="page-title"]'), 'T');
    await click(button('Save'));
    expect(app.sent[0].request.theme).toBe('default');
  });

  it('an icon chosen then closed leaves the page icon unchanged', async () => {
    app = await mount();
    await app.reopen();
    expect(button('Set Page Icon')).toBeTruthy();
    await click(button('Set Page Icon'));
    expect(app.browseFile).toHaveBeenCalledWith('Select Page Icon', [
      { name: 'Icon Files', extensions: ['ico', 'gif', 'png', 'svg'] },
      { name: 'All Files', extensions: ['*'] },
    ]);
    expect(button('star.png')).toBeTruthy();
    await click(button('Close'));
    expect(app.onClose).toHaveBeenCalled();
    expect(app.sent).toEqual([]);
    await app.reopen(false);
    await app.reopen(true);
    expect(button('Set Page Icon')).toBeTruthy();
  });

  it('saves a chosen icon, and a cleared one as ""', async () => {
    app = await mount();
    await app.reopen();
    await click(button('Set Page Icon'));
    await click(button('Save'));
    expect(app.sent[0].request.favicon).toBe('/icons/star.png');
    await act(async () =>
      app.ctx.current.appState.setDefinition({ ...app.ctx.current.appState.localDef, favicon: '/icons/star.png' }),
    );
    await click(q('[data-testid="select-file-clear"]'));
    await click(button('Save'));
    expect(app.sent[1].request.favicon).toBe('');
  });

  it('keeps the previous theme list when listing fails', async () => {
    const list = { fails: true };
    app = await mount({ list });
    await app.reopen();
    expect(console.error).toHaveBeenCalledWith('Failed to fetch theme files:', 'Themes directory not found');
    expect(shownTheme()).toBe('');
    list.fails = false;
    await app.reopen(false);
    await app.reopen(true);
    expect(shownTheme()).toBe('Default');
    list.fails = true;
    await app.reopen(false);
    await app.reopen(true);
    expect(shownTheme()).toBe('Default');
    expect(console.error).toHaveBeenCalledTimes(2);
  });
});

describe('page theme', () => {
  it('loads the page theme once the model is ready and warns in the notice bar about a missing file', async () => {
    app = await mount({ themes: { dark: 'x{}' } });
    await act(async () =>
      app.ctx.current.appState.setDefinition({ ...app.ctx.current.appState.localDef, theme: 'gone' }),
    );
    expect(app.calls).not.toContain('read_theme_file');
    await app.view.rerender(app.element(false, { modelReady: true }));
    await settle();
    expect(app.calls.filter((c) => c === 'read_theme_file')).toHaveLength(1);
    expect(app.notify).toHaveBeenCalledWith('Theme not found: gone', { severity: 'warning' });
    expect(ofType(app.sent, 'update_theme_css')).toEqual([]);
  });

  it('loads the new page theme when the page theme changes, once', async () => {
    app = await mount();
    await app.view.rerender(app.element(false, { modelReady: true }));
    await settle();
    await act(async () =>
      app.ctx.current.appState.setDefinition({ ...app.ctx.current.appState.localDef, theme: 'dark-blue' }),
    );
    await settle();
    await act(async () =>
      app.ctx.current.appState.setDefinition({ ...app.ctx.current.appState.localDef, title: 'Same theme' }),
    );
    await settle();
    expect(ofType(app.sent, 'update_theme_css').map((m) => m.request.css)).toEqual(['body{}', 'body{background:navy}']);
  });

  it('hands a changed theme file to the model and ignores an empty one', async () => {
    app = await mount();
    await settle();
    const handler = app.eventHandlers.theme_file_changed;
    await act(async () => handler({ payload: 'h1{color:red}' }));
    await act(async () => handler({ payload: '' }));
    expect(ofType(app.sent, 'update_theme_css')).toEqual([
      { type: 'update_theme_css', request: { css: 'h1{color:red}', definition: app.ctx.current.appState.localDef } },
    ]);
    expect(console.warn).toHaveBeenCalledWith('[useThemeWatcher] CSS contents empty, theme update aborted.');
  });

  it('watches the page theme at start', async () => {
    app = await mount();
    await settle();
    expect(app.calls).toContain('watch_theme');
  });
});

describe('Open Page Themes', () => {
  it.each([
    ['two themes listed', THEMES_DIR, ['dark', 'light'], `${THEMES_DIR}/dark.css`],
    ['no theme listed', THEMES_DIR, [], THEMES_DIR],
    ['no themes folder', '', ['dark'], null],
  ])('with %s', async (_name, themesDir, names, expected) => {
    const reveal = vi.fn();
    const view = await render(
      <PageOptionsDialog
        values={{ favicon: '', theme: 'dark', title: 'T' }}
        listThemeFiles={async () => names}
        themesDir={themesDir}
        onSave={() => {}}
        onClose={() => {}}
        open
        saveLabel="Save"
        closeLabel="Close"
        title="Page Options"
        t={t}
        reveal={reveal}
      />,
    );
    await settle();
    await click(button('Open Page Themes'));
    if (expected) expect(reveal).toHaveBeenCalledWith(expected);
    else {
      expect(reveal).not.toHaveBeenCalled();
      expect(console.warn).toHaveBeenCalledWith('Themes directory is not available');
    }
    await view.unmount();
  });
});
