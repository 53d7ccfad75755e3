// Adding and editing a block through the sidebar's forms in the real window:
// the form's block reaches the document-model worker, comes back into the
// page and the preview, and the preview's Edit button opens it again.
import { afterAll, beforeAll, describe, expect, it } from 'vitest';

import { waitForEditor } from './editorSteps.js';
import { startApp } from './harness.js';
import { click, hover, inFrame, typeKeys } from './pointer.js';
import { waitUntil } from './waiting.js';

const CONTENT = '#sidebar-content textarea[name="content"]';

describe('block forms in the application window', () => {
  let app;
  beforeAll(async () => {
    app = await startApp();
    await waitForEditor(app);
  });
  afterAll(async () => {
    await app?.close();
  });

  const workspace = () =>
    app.executeScript(`const w = document.getElementById('workspace');
      return { blocks: Number(w.dataset.blockCount), unsaved: w.dataset.unsaved, sidebar: document.getElementById('sidebar').dataset.open };`);
  // The form's submit button, once the typed text has made it enabled.
  async function submitForm(label) {
    await waitUntil(`the ${label} button to be enabled`, () =>
      app.executeScript(`return document.querySelector('[data-testid="form-submit"]')?.disabled === false`),
    );
    await click(app, '[data-testid="form-submit"]');
  }

  it('adds a banner from the Add Block list', async () => {
    await click(app, '#toolbar button[aria-label="Add Block"]');
    await click(app, '[data-block-card="banner"]');
    await click(app, CONTENT);
    await typeKeys(app, 'A **bold** start');
    await submitForm('Add Block');
    const after = await waitUntil('the block in the page', async () => {
      const state = await workspace();
      return state.blocks === 1 ? state : null;
    });
    expect(after).toEqual({ blocks: 1, unsaved: 'true', sidebar: 'false' });
  });

  it("opens the banner again from the preview's Edit button and saves a change", async () => {
    await inFrame(app, async () => {
      const html = await waitUntil('the banner in the preview', () =>
        app.executeScript(`return document.querySelector('[data-block-id] strong')?.outerHTML ?? null`),
      );
      expect(html).toBe('<strong>bold</strong>');
      // The block's buttons show while the pointer is over it.
      await hover(app, '[data-block-id]');
      await click(app, '[data-block-id] .btn-edit');
    });
    const content = await waitUntil('the banner form with the stored text', () =>
      app.executeScript(`return document.querySelector('#sidebar-content textarea[name="content"]')?.value ?? null`),
    );
    expect(content).toBe('A **bold** start');
    expect(await app.executeScript(`return document.querySelector('[data-testid="form-submit"]').textContent`)).toBe(
      'Save Block',
    );
    await click(app, CONTENT);
    await typeKeys(app, 'A changed start', { replace: true });
    await submitForm('Save Block');
    const text = await inFrame(app, () =>
      waitUntil('the changed banner in the preview', () =>
        app.executeScript(
          `const b = document.querySelector('[data-block-id]'); return b && b.textContent.includes('changed') ? b.textContent : null`,
        ),
      ),
    );
    expect(text).toContain('A changed start');
    expect((await workspace()).sidebar).toBe('true');
  });
});
