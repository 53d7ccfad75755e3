import { PageFileError } from './parsePageFile.js';
import { tooLargeOf } from '../backend/fileTooLarge.js';
import { openFailed, openPageSteps } from './pageSteps.js';
import { createOpenProgress } from './openProgress.js';
import { TimingMarks, markMoment } from '../timing/timingMarks.js';
import { log } from '../../shared/log.js';

const noop = () => {};

// Reads a page file; a file that cannot be read fails with the reason the
// native side gave. One above the page file limit is refused by its size,
// before it is read.
async function readPageFile(path, backend) {
  try {
    return await backend.openFile(path);
  } catch (error) {
    const tooLarge = tooLargeOf(error);
    throw tooLarge ? new PageFileError('too-large', error, tooLarge) : new PageFileError('unreadable', error);
  }
}

// Opens the page file at `path` (the command-line page, for one). A file
// that cannot be read or is not a page changes nothing and says why. An open
// that takes longer than a moment says what it reads until the page is
// shown (`dismissNotice` closes that notice; `openProgressDelay`, when
// given, is how long a moment is).
export async function openPageByPath(path, deps) {
  markMoment(TimingMarks.openRequest);
  const all = { notify: noop, t: (_key, fallback) => fallback, ...deps };
  const progress = createOpenProgress({
    notify: all.notify,
    dismiss: all.dismissNotice,
    t: all.t,
    pagePath: path,
    delay: all.openProgressDelay,
  });
  let text;
  try {
    text = await readPageFile(path, deps.backend);
  } catch (error) {
    progress.end();
    log.error('Failed to open definition', error.detail);
    return openFailed(all, error, path);
  }
  const opened = await openPageSteps(text, path, { ...deps, progress });
  if (!opened) progress.end();
  return opened;
}

// Asks for a page file with the Open dialog and opens it.
export async function openPageWithDialog(deps, dialogOptions) {
  const path = await deps.dialogs.open(dialogOptions);
  if (!path) return false;
  return openPageByPath(path, deps);
}
