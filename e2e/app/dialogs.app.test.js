// The dialog service's file dialogs, answered with the keyboard as a user does.
import { execFile } from 'node:child_process';
import fs from 'node:fs/promises';
import path from 'node:path';
import { promisify } from 'node:util';

import { afterAll, beforeAll, describe, expect, it } from 'vitest';

import { startApp } from './harness.js';

const execFileAsync = promisify(execFile);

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
    const pid = String(await app.pid());
    let dialog;
    await expect
      .poll(
        async () => {
          const { stdout } = await execFileAsync('xdotool', ['search', '--onlyvisible', '--pid', pid]);
          dialog = stdout.trim().split('\n').find((id) => id && id !== app.mainWindowId);
          return Boolean(dialog);
        },
        { timeout: 15000 },
      )
      .toBe(true);
    const { stdout: title } = await execFileAsync('xdotool', ['getwindowname', dialog]);
    expect(title.trim()).toBe(options.title);
    // The chooser takes keys once it has drawn itself.
    await new Promise((resolve) => setTimeout(resolve, 1000));
    await execFileAsync('xdotool', ['windowfocus', '--sync', dialog]);
    await execFileAsync('xdotool', ['key', '--clearmodifiers', key]);
    await expect.poll(() => app.executeScript('return window.__answer'), { timeout: 10000 }).not.toBe('pending');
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
