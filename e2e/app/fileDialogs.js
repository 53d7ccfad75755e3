// The app's native file dialogs, found on the X display (the app's visible
// window other than its main one) and answered with the keyboard as a user
// does.
import { execFile } from 'node:child_process';
import fs from 'node:fs/promises';
import { promisify } from 'node:util';

import { waitUntil } from './waiting.js';

const execFileAsync = promisify(execFile);
const xdotool = (...args) => execFileAsync('xdotool', args);

async function visibleWindows(pid) {
  const { stdout } = await xdotool('search', '--onlyvisible', '--pid', String(pid)).catch(() => ({ stdout: '' }));
  return stdout.trim().split('\n').filter(Boolean);
}

// Waits for a window of the app other than its main window; resolves {id, title}.
export async function waitForDialog(app) {
  const pid = await app.pid();
  const main = await app.windowId();
  const id = await waitUntil('a dialog window', async () => (await visibleWindows(pid)).find((w) => w !== main));
  const { stdout } = await xdotool('getwindowname', id);
  return { id, title: stdout.trim() };
}

const dialogGone = async (app, dialog) => !(await visibleWindows(await app.pid())).includes(dialog.id);

// Presses `key` in the dialog until `answered()` says the app has the answer.
// A chooser that has only just been mapped may not take keys yet, and nothing
// outside it tells when it will: so the key is pressed again, but only while
// the dialog is still shown and holds the focus, never into the main window.
export async function pressInDialog(app, dialog, key, answered) {
  await waitUntil(`the answer to ${key} in "${dialog.title}"`, async () => {
    if (await answered()) return true;
    if (await dialogGone(app, dialog)) return answered();
    try {
      await xdotool('windowfocus', '--sync', dialog.id);
      await xdotool('key', '--clearmodifiers', key);
    } catch {
      // the dialog went away between the look and the key
    }
    return waitUntil('the dialog to answer', answered, 5000).catch(() => false);
  });
}

// Types `path` into the dialog (its location field for Open, its name field
// for Save) and presses Return until the dialog closes. Resolves with the
// dialog's title.
export async function answerFileDialog(app, path) {
  const dialog = await waitForDialog(app);
  await xdotool('windowactivate', '--sync', dialog.id).catch(() => {});
  await xdotool('windowfocus', '--sync', dialog.id);
  // Ctrl+L shows the location field of an Open dialog; a Save dialog's name
  // field has the focus already. Either takes a whole path.
  await xdotool('key', '--clearmodifiers', 'ctrl+l');
  await xdotool('key', '--clearmodifiers', 'ctrl+a');
  await xdotool('type', '--delay', '5', path);
  await pressInDialog(app, dialog, 'Return', () => dialogGone(app, dialog));
  return dialog.title;
}

// Accepts the file name the dialog suggests with Return, until `file` (the
// path it suggests) has been written. Resolves with the dialog's title.
export async function acceptSuggestedFile(app, file) {
  const dialog = await waitForDialog(app);
  const written = () =>
    fs.access(file).then(
      () => true,
      () => false,
    );
  await pressInDialog(app, dialog, 'Return', written);
  return dialog.title;
}

// Closes the dialog without choosing, as Escape does. Resolves with its title.
export async function cancelFileDialog(app) {
  const dialog = await waitForDialog(app);
  await pressInDialog(app, dialog, 'Escape', () => dialogGone(app, dialog));
  return dialog.title;
}
