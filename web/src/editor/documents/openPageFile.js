import { openPageSteps } from './pageSteps.js';

// Opens the page file at `path` (the command-line page, for one). A file
// that cannot be read is only logged and changes nothing.
export async function openPageByPath(path, deps) {
  let text;
  try {
    text = await deps.backend.openFile(path);
  } catch (error) {
    console.error('Failed to open definition', error);
    return false;
  }
  return openPageSteps(text, path, deps);
}

// Asks for a page file with the Open dialog and opens it; a file that cannot
// be read opens as an empty text, which fails the open with its notice.
export async function openPageWithDialog(deps, dialogOptions) {
  const path = await deps.dialogs.open(dialogOptions);
  if (!path) return false;
  let text = '';
  try {
    text = await deps.backend.openFile(path);
  } catch (error) {
    console.error('[openPage] While opening file:', error);
  }
  return openPageSteps(text, path, deps);
}
