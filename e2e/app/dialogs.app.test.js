// The dialog service's file dialogs, answered with the keyboard as a user does.
import fs from 'node:fs/promises';
import path from 'node:path';

import { afterAll, beforeAll, describe, expect, it } from 'vitest';

import { startApp } from './harness.js';
import { pressInDialog, waitForDialog } from './fileDialogs.js';

describe('file dialogs', () => {
  let app;
  beforeAll(async () => {
    app = await startApp();
  });
  afterAll(async () => {
    await app?.close();
  });

  // Starts the dialog call in the page, waits for the dialog window, presses `key` in it.
  async function answerDialog(cmd, options, key) {
    await app.executeScript(
      `window.__answer = 'pending';
       window.__FOLVAREN_IPC__.invoke(arguments[0], arguments[1]).then(
         (value) => { window.__answer = value; }, (error) => { window.__answer = 'failed: ' + error; });`,
      cmd,
      options,
    );
    const dialog = await waitForDialog(app);
    expect(dialog.title).toBe(options.title);
    await pressInDialog(
      app,
      dialog,
      key,
      async () => (await app.executeScript('return window.__answer')) !== 'pending',
    );
    return app.executeScript('return window.__answer');
  }

  it('save dialog answers the chosen path', async () => {
    const target = path.join(app.home, 'story.folvaren');
    const chosen = await answerDialog(
      'shell.dialog.save',
      { title: 'Save page', defaultPath: target, filters: [{ name: 'Page', extensions: ['folvaren'] }] },
      'Return',
    );
    expect(chosen).toBe(target);
  });

  it('open dialog answers null when cancelled', async () => {
    await fs.writeFile(path.join(app.home, 'story.folvaren'), 'title: x\n');
    const chosen = await answerDialog(
      'shell.dialog.open',
      { title: 'Open page', defaultPath: app.home, filters: [{ name: 'Page', extensions: ['folvaren'] }] },
      'Escape',
    );
    expect(chosen).toBeNull();
  });
});
