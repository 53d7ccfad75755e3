// @vitest-environment jsdom
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { act } from 'react';
import { editorPerTest } from '../testing/startEditor.jsx';
import { settle } from '../testing/render.jsx';
import { configDocument } from '../testing/fixtures.js';
import { opensPages } from '../testing/modelAnswers.js';
import { SESSION_KEY } from '../testing/fakeShell.js';
import { fromPreview } from '../testing/fakePreview.js';

// The configuration with the code editor switched on in every environment.
const withCodeEditor = () => ({ ...configDocument(), featureFlags: { codeEditor: { dev: true, prod: true } } });

const start = editorPerTest({ beforeEach, afterEach, vi });
beforeEach(() => localStorage.clear());

const button = (root, label) => root.querySelector(`button[aria-label="${label}"]`);
describe('the editor screen', () => {
  it('shows the toolbar over a closed sidebar and the preview frame', async () => {
    const editor = await start();
    const { root } = editor;
    expect(root.querySelector('#toolbar')).not.toBeNull();
    for (const label of ['New Page', 'Add Block', 'Save', 'Page Options', 'Publish', 'Settings', 'Help']) {
      expect(button(document, label), label).not.toBeNull();
    }
    expect(button(document, 'Save').disabled).toBe(true);
    expect(button(document, 'Publish').disabled).toBe(true);
    expect(document.querySelector('#sidebar').dataset.open).toBe('false');
    expect(root.querySelector('iframe#preview').getAttribute('src')).toMatch(/\/src\/preview\/iframe\/index\.html$/);
    expect(editor.workspace().dataset.previewReady).toBe('true');
  });

  it('says when no map server is available', async () => {
    // The page theme stays loading, so that its notices keep out of the way.
    await start({ overrides: { read_theme_file: () => new Promise(() => {}), watch_theme: () => null } });
    await settle(10);
    expect(document.querySelector('[data-testid="notice"]')?.textContent).toContain(
      'No Web Map server(s) available to embed maps',
    );
  });

  it('opens the Settings dialog from the toolbar', async () => {
    await start();
    await act(async () => button(document, 'Settings').click());
    await settle();
    const dialog = document.querySelector('[role="dialog"]');
    expect(dialog.querySelector('[id^="dialog-title"]').textContent).toBe('Settings');
  });

  it('opens the sidebar on Add Block', async () => {
    await start();
    await act(async () => button(document, 'Add Block').click());
    await settle();
    expect(document.querySelector('#sidebar').dataset.open).toBe('true');
  });

  it("hands the preview's trigger indicator of a map in the page to the interactions editor", async () => {
    const definition = {
      version: '1.0',
      title: 'Walk',
      blocks: [
        { type: 'centred', id: 'b1', content: 'Shore' },
        { type: 'webmap91', id: 'map-1', map: 'coast', server: 'http://127.0.0.1:9/' },
      ],
    };
    sessionStorage.setItem(
      SESSION_KEY,
      JSON.stringify({ definition, code: '', currentFilePath: '', unsavedChanges: false, serverMapsCache: {} }),
    );
    const editor = await start({ answer: opensPages });
    const indicator = (webmapId) =>
      fromPreview(editor.root, { command: 'interaction_highlight', elementId: 'para-1', webmapId, blockId: 'b1' });
    await indicator('map-gone');
    await settle();
    expect(document.querySelector('#sidebar').dataset.open).toBe('false');
    await indicator('map-1');
    await settle();
    expect(document.querySelector('#sidebar').dataset.open).toBe('true');
  });
});

describe('the code editor pane', () => {
  it('opens and closes from the toolbar, highlighted while open, and remembers its visibility', async () => {
    const editor = await start({ overrides: { load_config: () => withCodeEditor() } });
    const toggle = () => act(async () => button(document, 'Code Editor').click());
    const pane = () => document.getElementById('editor');
    expect(pane().dataset.open).toBe('false');
    await toggle();
    await settle();
    expect(pane().dataset.open).toBe('true');
    expect(document.getElementById('resizer')).not.toBeNull();
    expect(button(document, 'Code Editor').getAttribute('aria-pressed')).toBe('true');
    await toggle();
    await settle();
    expect(pane().dataset.open).toBe('false');
    expect(editor.store.get('editor:visible')).toBe(false);
  });
});
