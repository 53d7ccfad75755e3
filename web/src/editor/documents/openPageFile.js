import { PageFileError } from './parsePageFile.js';
import { tooLargeOf } from '../backend/fileTooLarge.js';
import { openFailed, openPageSteps } from './pageSteps.js';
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
// that cannot be read or is not a page changes nothing and says why.
export async function openPageByPath(path, deps) {
  markMoment(TimingMarks.openRequest);
  let text;
  try {
    text = await readPageFile(path, deps.backend);
  } catch (error) {
    log.error('Failed to open definition', error.detail);
    return openFailed({ notify: noop, t: (_key, fallback) => fallback, ...deps }, error, path);
  }
  return openPageSteps(text, path, deps);
}

// Asks for a page file with the Open dialog and opens it.
export async function openPageWithDialog(deps, dialogOptions) {
  const path = await deps.dialogs.open(dialogOptions);
  if (!path) return false;
  return openPageByPath(path, deps);
}
