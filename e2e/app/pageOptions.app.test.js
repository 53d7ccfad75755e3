// Page options and page themes in the real window: the Page Options dialog
// lists the installed themes, a chosen theme reaches the preview, and an
// edit of the theme file shows in the preview while the editor runs.
import fs from 'node:fs/promises';
import path from 'node:path';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';

import { waitForEditor } from './editorSteps.js';
import { startApp } from './harness.js';
import { click, previewScript } from './pointer.js';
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
  const previewThemeCss = () => previewScript(app, `return document.getElementById('theme_css')?.textContent ?? ''`);

  const script = (body) => app.executeScript(body);

  it('lists the themes, draws the chosen one and follows edits of its file', async () => {
    await waitForEditor(app);
    const defaultCss = await fs.readFile(path.join(app.appDataDir, 'themes', 'default.css'), 'utf8');
    await waitUntil('the default theme in the preview', async () => (await previewThemeCss()) === defaultCss);

    await click(app, 'button[aria-label="Page Options"]');
    await click(app, '[role="dialog"] [role="combobox"]');
    const options = await waitUntil('the theme list', () =>
      script(`const options = [...document.querySelectorAll('[role="option"]')].map((o) => o.textContent);
        return options.length === 2 ? options : null;`),
    );
    expect(options).toEqual(expect.arrayContaining(['Default', 'Dark']));
    await click(app, '//*[@role="option"][normalize-space()="Dark"]');
    await waitUntil('Dark chosen', () =>
      script(`return document.querySelector('[role="dialog"] [role="combobox"]').textContent === 'Dark'`),
    );
    await click(app, '//*[@role="dialog"]//button[normalize-space()="Save"]');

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
