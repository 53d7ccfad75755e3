// @vitest-environment jsdom
import { afterEach, describe, expect, it, vi } from 'vitest';
import { act } from 'react';
import { ThemeProvider } from '@mui/material/styles';
import { render, settle } from '../testing/render.jsx';
import { buildComponentTheme } from '../theme/componentTheme.js';
import { Toolbar } from './Toolbar.jsx';

const t = (_key, text) => text;
let view;
afterEach(async () => {
  await view?.unmount();
  view = undefined;
});

const ACTIONS = [
  'newPage',
  'open',
  'addBlock',
  'save',
  'saveAs',
  'openPageOptions',
  'publish',
  'publishAs',
  'toggleEditor',
  'openSettings',
  'openHelp',
];

async function showToolbar(state = {}) {
  const actions = Object.fromEntries(ACTIONS.map((name) => [name, vi.fn()]));
  view = await render(
    <Toolbar t={t} actions={actions} state={{ unsavedChanges: false, hasBlocks: false, ...state }} />,
  );
  return actions;
}

const byLabel = (label) => document.querySelector(`button[aria-label="${label}"]`);
const click = (element) => act(async () => element.click());

describe('toolbar', () => {
  it("runs each plain button's action", async () => {
    const actions = await showToolbar({ codeEditorEnabled: true });
    for (const [label, action] of [
      ['New Page', 'newPage'],
      ['Open', 'open'],
      ['Add Block', 'addBlock'],
      ['Page Options', 'openPageOptions'],
      ['Code Editor', 'toggleEditor'],
      ['Settings', 'openSettings'],
      ['Help', 'openHelp'],
    ]) {
      await click(byLabel(label));
      expect(actions[action], label).toHaveBeenCalledTimes(1);
    }
  });

  it('disables Save on a fresh page yet reaches Save As through its menu', async () => {
    const actions = await showToolbar();
    expect(byLabel('Save').disabled).toBe(true);
    const arrows = document.querySelectorAll('[aria-label="select option"]');
    await click(arrows[0]);
    const item = document.querySelector('#split-button-menu [data-option="saveAs"]');
    expect(item.textContent).toBe('Save As');
    await click(item);
    await settle();
    expect(actions.saveAs).toHaveBeenCalledTimes(1);
    expect(actions.save).not.toHaveBeenCalled();
  });

  it('enables Save with unsaved changes and Publish once the page has a block', async () => {
    const actions = await showToolbar({ unsavedChanges: true, hasBlocks: true });
    await click(byLabel('Save'));
    await click(byLabel('Publish'));
    expect(actions.save).toHaveBeenCalledTimes(1);
    expect(actions.publish).toHaveBeenCalledTimes(1);
  });

  it('disables Publish while the page has no block, leaving Publish As', async () => {
    const actions = await showToolbar({ hasBlocks: false, unsavedChanges: true });
    expect(byLabel('Publish').disabled).toBe(true);
    await click(document.querySelectorAll('[aria-label="select option"]')[1]);
    await click(document.querySelector('#split-button-menu [data-option="publishAs"]'));
    expect(actions.publishAs).toHaveBeenCalledTimes(1);
  });

  it('puts Open right after New Page', async () => {
    await showToolbar();
    const labels = [...document.querySelectorAll('#toolbar button[aria-label]')].map((b) =>
      b.getAttribute('aria-label'),
    );
    expect(labels.slice(0, 3)).toEqual(['New Page', 'Open', 'Add Block']);
    expect(byLabel('Open').querySelector('[data-testid="FolderOpenIcon"]')).not.toBeNull();
  });

  it('shows a running publish as busy and takes no second one', async () => {
    const actions = await showToolbar({ hasBlocks: true, publishing: true });
    expect(byLabel('Publish').disabled).toBe(true);
    expect(byLabel('Publish').getAttribute('aria-busy')).toBe('true');
    expect(document.querySelector('[data-testid="toolbar-publish-busy"]')).not.toBeNull();
    expect(document.querySelectorAll('[aria-label="select option"]')[1].disabled).toBe(true);
    await click(byLabel('Publish'));
    expect(actions.publish).not.toHaveBeenCalled();
  });

  it('disables Add Block while the open form has changes', async () => {
    await showToolbar({ formHasChanges: true });
    expect(byLabel('Add Block').disabled).toBe(true);
  });

  it('shows the code editor button only with its feature, highlighted while the editor is open', async () => {
    await showToolbar({ codeEditorEnabled: false });
    expect(byLabel('Code Editor')).toBeNull();
    await view.unmount();
    await showToolbar({ codeEditorEnabled: true, codeEditorOpen: true });
    expect(byLabel('Code Editor').getAttribute('aria-pressed')).toBe('true');
  });

  it.each([
    ['light', (theme) => [theme.palette.primary.main, theme.palette.primary.contrastText, 'none']],
    ['dark', (theme) => [theme.palette.background.paper, theme.palette.text.primary, 'linear-gradient']],
  ])('has the raised bar surface of the %s interface theme', async (mode, expected) => {
    const theme = buildComponentTheme(mode);
    view = await render(
      <ThemeProvider theme={theme}>
        <Toolbar t={t} actions={{}} state={{}} />
      </ThemeProvider>,
    );
    const style = document.getElementById('toolbar').style;
    const [background, text, overlay] = expected(theme);
    expect(style.getPropertyValue('--toolbar-background')).toBe(background);
    expect(style.getPropertyValue('--toolbar-text')).toBe(text);
    expect(style.getPropertyValue('--toolbar-overlay')).toContain(overlay);
    expect(style.getPropertyValue('--toolbar-shadow')).toBe(theme.shadows[4]);
    expect(Number(style.zIndex)).toBe(theme.zIndex.drawer + 1);
  });

  it("keeps the web view's context menu off the toolbar", async () => {
    await showToolbar();
    const event = new MouseEvent('contextmenu', { bubbles: true, cancelable: true });
    byLabel('New Page').dispatchEvent(event);
    expect(event.defaultPrevented).toBe(true);
  });
});
