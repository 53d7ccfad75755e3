// Answers the app's native file dialogs as a user does: the dialog is the
// app's visible window other than the main one; a path is typed into it.
import { execFile } from 'node:child_process';
import { promisify } from 'node:util';

import { waitUntil } from './waiting.js';

const execFileAsync = promisify(execFile);
const xdotool = (...args) => execFileAsync('xdotool', args);

// The X window id and title of the open file dialog.
export async function waitForFileDialog(app) {
  const pid = String(await app.pid());
  const main = await app.windowId();
  const id = await waitUntil(
    'a file dialog',
    async () => {
      const { stdout } = await xdotool('search', '--onlyvisible', '--pid', pid).catch(() => ({ stdout: '' }));
      return (
        stdout
          .trim()
          .split('\n')
          .find((window) => window && window !== main) ?? null
      );
    },
    20000,
  );
  const { stdout: title } = await xdotool('getwindowname', id);
  return { id, title: title.trim() };
}

// Whether no file dialog is showing any more.
export async function fileDialogClosed(app) {
  const pid = String(await app.pid());
  const main = await app.windowId();
  const { stdout } = await xdotool('search', '--onlyvisible', '--pid', pid).catch(() => ({ stdout: '' }));
  return !stdout
    .trim()
    .split('\n')
    .some((window) => window && window !== main);
}

// Types `path` into the dialog (its location field for Open, its name field
// for Save) and presses Return. Resolves with the dialog's title.
export async function answerFileDialog(app, path) {
  const dialog = await waitForFileDialog(app);
  await xdotool('windowactivate', '--sync', dialog.id).catch(() => {});
  await xdotool('windowfocus', '--sync', dialog.id);
  // Ctrl+L shows the location field of an Open dialog; a Save dialog's name
  // field has the focus already. Either takes a whole path.
  await xdotool('key', '--clearmodifiers', 'ctrl+l');
  await xdotool('key', '--clearmodifiers', 'ctrl+a');
  await xdotool('type', '--delay', '5', path);
  await waitUntil(
    'the typed path',
    async () => {
      await xdotool('key', '--clearmodifiers', 'Return');
      return fileDialogClosed(app);
    },
    20000,
    1000,
  );
  return dialog.title;
}

// Closes the dialog without choosing, as Escape does.
export async function cancelFileDialog(app) {
  const dialog = await waitForFileDialog(app);
  await xdotool('windowfocus', '--sync', dialog.id);
  await xdotool('key', '--clearmodifiers', 'Escape');
  await waitUntil('the dialog to close', () => fileDialogClosed(app), 20000);
  return dialog.title;
}
