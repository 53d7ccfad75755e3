// The app's native file dialogs, found on the X display and answered with the
// keyboard as a user does.
import { execFile } from 'node:child_process';
import { promisify } from 'node:util';

import { waitUntil } from './waiting.js';

const execFileAsync = promisify(execFile);

async function visibleWindows(pid) {
  const { stdout } = await execFileAsync('xdotool', ['search', '--onlyvisible', '--pid', String(pid)]).catch(() => ({
    stdout: '',
  }));
  return stdout.trim().split('\n').filter(Boolean);
}

// Waits for a window of the app other than its main window; resolves {id, title}.
export async function waitForDialog(app) {
  const pid = await app.pid();
  const main = await app.windowId();
  const id = await waitUntil('a dialog window', async () => (await visibleWindows(pid)).find((w) => w !== main));
  const { stdout } = await execFileAsync('xdotool', ['getwindowname', id]);
  return { id, title: stdout.trim() };
}

// Presses `key` in the dialog until `answered()` says the app has the answer.
// A chooser that has only just been mapped may not take keys yet, and nothing
// outside it tells when it will: so the key is pressed again, but only while
// the dialog is still shown and holds the focus.
export async function pressInDialog(app, dialog, key, answered) {
  const pid = await app.pid();
  await waitUntil(`the answer to ${key} in "${dialog.title}"`, async () => {
    if (await answered()) return true;
    if (!(await visibleWindows(pid)).includes(dialog.id)) return answered();
    try {
      await execFileAsync('xdotool', ['windowfocus', '--sync', dialog.id]);
      await execFileAsync('xdotool', ['key', '--clearmodifiers', key]);
    } catch {
      // the dialog went away between the look and the key
    }
    return waitUntil('the dialog to answer', answered, 3000).catch(() => false);
  });
}
