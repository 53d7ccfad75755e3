// The editor's screen in the real window: the toolbar across the top, the
// sidebar on the left, the preview frame filling the rest and showing the
// page, and a screenshot of it all for a look by eye.
import fs from 'node:fs/promises';
import os from 'node:os';
import path from 'node:path';

import { afterEach, describe, expect, it } from 'vitest';

import { startApp } from './harness.js';
import { click, hover } from './pointer.js';
import { waitUntil } from './waiting.js';

let app;
afterEach(async () => {
  await app?.close();
  app = undefined;
});

// Where the parts of the screen are, read from the page.
const SCREEN = `
  const box = (el) => { if (!el) return null; const r = el.getBoundingClientRect();
    return { left: Math.round(r.left), top: Math.round(r.top), width: Math.round(r.width), height: Math.round(r.height) }; };
  const workspace = document.getElementById('workspace');
  const paper = document.querySelector('#sidebar .MuiDrawer-paper');
  return {
    modelReady: workspace?.dataset.modelReady === 'true',
    previewReady: workspace?.dataset.previewReady === 'true',
    window: { width: document.documentElement.clientWidth, height: document.documentElement.clientHeight },
    toolbar: box(document.getElementById('toolbar')),
    buttons: [...document.querySelectorAll('#toolbar button[aria-label]')].map((b) => b.getAttribute('aria-label')),
    sidebarOpen: document.getElementById('sidebar')?.dataset.open === 'true',
    sidebarText: document.getElementById('sidebar-content')?.textContent ?? '',
    dialogTitle: document.querySelector('[role="dialog"] [id^="dialog-title"]')?.textContent ?? '',
    sidebar: paper && getComputedStyle(paper).visibility !== 'hidden' ? box(paper) : null,
    preview: box(document.querySelector('iframe#preview')),
    previewSrc: document.querySelector('iframe#preview')?.src ?? '',
  };`;

const screen = () => app.executeScript(SCREEN);

describe('editor screen in the application window', () => {
  it('shows the toolbar, opens the sidebar beside the preview, and the preview shows the page', async () => {
    app = await startApp();
    const ready = await waitUntil('the model and the preview', async () => {
      const s = await screen();
      return s.modelReady && s.previewReady && s;
    });
    expect(ready.previewSrc).toBe('folvaren://preview/src/preview/iframe/index.html');
    expect(ready.toolbar).toMatchObject({ top: 0, left: 0, width: ready.window.width });
    expect(ready.toolbar.height).toBeGreaterThanOrEqual(38);
    for (const label of ['New Page', 'Add Block', 'Save', 'Page Options', 'Publish', 'Settings', 'Help']) {
      expect(ready.buttons).toContain(label);
    }
    expect(ready.sidebarOpen).toBe(false);
    // With the sidebar closed the preview takes the whole width below the toolbar.
    expect(ready.preview.left).toBe(0);
    expect(ready.preview.top).toBe(ready.toolbar.height);
    expect(ready.preview.width).toBe(ready.window.width);
    expect(ready.preview.top + ready.preview.height).toBe(ready.window.height);

    await click(app, '#toolbar button[aria-label="Add Block"]');
    const opened = await waitUntil('the sidebar', async () => {
      const s = await screen();
      // Slid in all the way: the drawer moves in from the left edge.
      return s.sidebarOpen && s.sidebar?.width === 400 && s.sidebar.left === 0 && s.preview.left === 400 && s;
    });
    expect(opened.sidebar).toMatchObject({ left: 0, top: ready.toolbar.height, width: 400 });
    expect(opened.sidebar.height).toBe(ready.window.height - ready.toolbar.height);
    // The sidebar offers the block types to add.
    await waitUntil('the block list', async () => /Add Block.*Banner/.test((await screen()).sidebarText));

    // Let the sidebar's slide and the page's other transitions finish, then look.
    await waitUntil('the transitions to end', () => app.executeScript('return document.getAnimations().length === 0'));
    const shot = await app.screenshot();
    const file = path.join(process.env.FOLVAREN_SCREENSHOT_DIR ?? os.tmpdir(), 'folvaren-layout.png');
    await fs.writeFile(file, shot);
    expect(shot.subarray(1, 4).toString()).toBe('PNG');

    await click(app, '#toolbar button[aria-label="Settings"]');
    await waitUntil('the Settings dialog', async () => (await screen()).dialogTitle === 'Settings');
  });

  it("shows a toolbar button's text below it while the pointer rests on it, and none on a disabled one", async () => {
    app = await startApp();
    await waitUntil('the model and the preview', async () => {
      const s = await screen();
      return s.modelReady && s.previewReady;
    });
    // The tooltip is the button's ::after box: what it says and whether it shows.
    const tipOf = (selector) =>
      app.executeScript(
        `const element = document.querySelector(arguments[0]);
        const tip = getComputedStyle(element, '::after');
        const box = element.getBoundingClientRect();
        return { text: tip.content, shown: tip.visibility === 'visible' && tip.opacity === '1',
          below: parseFloat(tip.top) >= box.height };`,
        selector,
      );
    await hover(app, '#toolbar-open');
    const open = await waitUntil('the Open tooltip', async () => {
      const tip = await tipOf('#toolbar-open');
      return tip.shown && tip;
    });
    expect(open).toEqual({ text: '"Open"', shown: true, below: true });
    await hover(app, '#toolbar-help');
    await waitUntil('the Open tooltip to go', async () => !(await tipOf('#toolbar-open')).shown);
    await waitUntil('the Help tooltip', async () => (await tipOf('#toolbar-help')).shown);
    // Save is disabled on a new page: no text to show.
    await hover(app, '#toolbar-save button[aria-label="Save"]');
    expect((await tipOf('#toolbar-save .closer')).text).toBe('none');
  });

  it("keeps the web view's context menu off the toolbar and the sidebar", async () => {
    app = await startApp();
    await waitUntil('the toolbar', async () => (await screen()).toolbar);
    const prevented = await app.executeScript(`
      return ['#toolbar', '#sidebar'].map((selector) => {
        const event = new MouseEvent('contextmenu', { bubbles: true, cancelable: true });
        document.querySelector(selector).dispatchEvent(event);
        return event.defaultPrevented;
      });`);
    expect(prevented).toEqual([true, true]);
  });
});
