// Page options and page themes in the real window: the Page Options dialog
// lists the installed themes, a chosen theme reaches the preview, and an
// edit of the theme file shows in the preview while the editor runs.
import fs from 'node:fs/promises';
import path from 'node:path';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';

import { startApp } from './harness.js';
import { waitUntil } from './waiting.js';

describe('page options in the application window', () => {
  let app;
  beforeAll(async () => {
    app = await startApp();
  });
  afterAll(async () => {
    await app?.close();
  });

  // The text of the preview's theme style sheet.
  async function previewThemeCss() {
    const frame = await app.session.command('POST', '/element', { using: 'css selector', value: 'iframe#preview' });
    await app.session.command('POST', '/frame', { id: frame });
    try {
      return await app.executeScript(`return document.getElementById('theme_css')?.textContent ?? ''`);
    } finally {
      await app.session.command('POST', '/frame/parent', {});
    }
  }

  const script = (body) => app.executeScript(body);

  it('lists the themes, draws the chosen one and follows edits of its file', async () => {
    await waitUntil('the model and the preview', () =>
      script(`const w = document.querySelector('#workspace');
        return w && w.dataset.modelReady === 'true' && w.dataset.previewReady === 'true';`),
    );
    const defaultCss = await fs.readFile(path.join(app.appDataDir, 'themes', 'default.css'), 'utf8');
    await waitUntil('the default theme in the preview', async () => (await previewThemeCss()) === defaultCss);

    await script(`document.querySelector('button[aria-label="Page Options"]').click(); return true;`);
    await waitUntil('the dialog', () => script(`return !!document.querySelector('[role="dialog"] [role="combobox"]')`));
    await waitUntil('the theme list', () =>
      script(`document.querySelector('[role="dialog"] [role="combobox"]')
          .dispatchEvent(new MouseEvent('mousedown', { bubbles: true, button: 0 }));
        const options = [...document.querySelectorAll('[role="option"]')].map((o) => o.textContent);
        return options.length === 2 ? options : null;`),
    ).then((options) => expect(options).toEqual(expect.arrayContaining(['Default', 'Dark'])));
    await script(
      `[...document.querySelectorAll('[role="option"]')].find((o) => o.textContent === 'Dark').click(); return true;`,
    );
    await waitUntil('Dark chosen', () =>
      script(`return document.querySelector('[role="dialog"] [role="combobox"]').textContent === 'Dark'`),
    );
    await script(
      `[...document.querySelectorAll('[role="dialog"] button')].find((b) => b.textContent === 'Save').click(); return true;`,
    );

    const darkFile = path.join(app.appDataDir, 'themes', 'dark.css');
    const darkCss = await fs.readFile(darkFile, 'utf8');
    await waitUntil('the dark theme in the preview', async () => (await previewThemeCss()) === darkCss);

    const edited = `${darkCss}\n/* edited while the editor runs */\nbody { outline: 1px solid red; }\n`;
    // The editor asks for the watch of the new theme's file right after reading
    // it, before the preview can show it; the native side answers commands in
    // the order they come, so once a later one is answered the watch is in place.
    await app.invoke('get_themes_dir');
    await fs.writeFile(darkFile, edited);
    await waitUntil('the edited theme in the preview', async () => (await previewThemeCss()) === edited);
  }, 120000);
});
