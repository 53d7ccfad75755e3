// Adding and editing a block through the sidebar's forms in the real window:
// the form's block reaches the document-model worker, comes back into the
// page and the preview, and the preview's Edit button opens it again.
import { afterAll, beforeAll, describe, expect, it } from 'vitest';

import { startApp } from './harness.js';
import { waitUntil } from './waiting.js';

// Types into a React text field the way the browser reports typing.
const TYPE_INTO = `const [selector, text] = arguments;
  const field = document.querySelector(selector);
  const setter = Object.getOwnPropertyDescriptor(Object.getPrototypeOf(field), 'value').set;
  setter.call(field, text);
  field.dispatchEvent(new Event('input', { bubbles: true }));
  return true;`;

const CLICK = `const element = document.querySelector(arguments[0]);
  if (!element) return false;
  element.click();
  return true;`;

describe('block forms in the application window', () => {
  let app;
  beforeAll(async () => {
    app = await startApp();
    await waitUntil('the document model and the preview', () =>
      app.executeScript(`const w = document.getElementById('workspace');
        return w?.dataset.modelReady === 'true' && w?.dataset.previewReady === 'true';`),
    );
  });
  afterAll(async () => {
    await app?.close();
  });

  const workspace = () =>
    app.executeScript(`const w = document.getElementById('workspace');
      return { blocks: Number(w.dataset.blockCount), unsaved: w.dataset.unsaved, sidebar: document.getElementById('sidebar').dataset.open };`);

  it('adds a banner from the Add Block list', async () => {
    expect(await app.executeScript(CLICK, '#toolbar button[aria-label="Add Block"]')).toBe(true);
    await waitUntil('the Add Block list', () => app.executeScript(CLICK, '[data-block-card="banner"]'));
    await waitUntil('the banner form', () =>
      app.executeScript(`return Boolean(document.querySelector('#sidebar-content textarea[name="content"]'))`),
    );
    await app.executeScript(TYPE_INTO, '#sidebar-content textarea[name="content"]', 'A **bold** start');
    await waitUntil('the submit button to be enabled', () =>
      app.executeScript(`return document.querySelector('[data-testid="form-submit"]')?.disabled === false`),
    );
    await app.executeScript(CLICK, '[data-testid="form-submit"]');
    const after = await waitUntil('the block in the page', async () => {
      const state = await workspace();
      return state.blocks === 1 ? state : null;
    });
    expect(after).toEqual({ blocks: 1, unsaved: 'true', sidebar: 'false' });
  });

  it("opens the banner again from the preview's Edit button and saves a change", async () => {
    const frame = await app.session.command('POST', '/element', { using: 'css selector', value: 'iframe#preview' });
    await app.session.command('POST', '/frame', { id: frame });
    try {
      const html = await waitUntil('the banner in the preview', () =>
        app.executeScript(`return document.querySelector('[data-block-id] strong')?.outerHTML ?? null`),
      );
      expect(html).toBe('<strong>bold</strong>');
      expect(await app.executeScript(CLICK, '[data-block-id] .btn-edit')).toBe(true);
    } finally {
      await app.session.command('POST', '/frame/parent', {});
    }
    const content = await waitUntil('the banner form with the stored text', () =>
      app.executeScript(`return document.querySelector('#sidebar-content textarea[name="content"]')?.value ?? null`),
    );
    expect(content).toBe('A **bold** start');
    expect(await app.executeScript(`return document.querySelector('[data-testid="form-submit"]').textContent`)).toBe(
      'Save Block',
    );
    await app.executeScript(TYPE_INTO, '#sidebar-content textarea[name="content"]', 'A changed start');
    await waitUntil('the Save Block button to be enabled', () =>
      app.executeScript(`return document.querySelector('[data-testid="form-submit"]')?.disabled === false`),
    );
    await app.executeScript(CLICK, '[data-testid="form-submit"]');
    await app.session.command('POST', '/frame', { id: frame });
    try {
      const text = await waitUntil('the changed banner in the preview', () =>
        app.executeScript(
          `const b = document.querySelector('[data-block-id]'); return b && b.textContent.includes('changed') ? b.textContent : null`,
        ),
      );
      expect(text).toContain('A changed start');
    } finally {
      await app.session.command('POST', '/frame/parent', {});
    }
    expect((await workspace()).sidebar).toBe('true');
  });
});
