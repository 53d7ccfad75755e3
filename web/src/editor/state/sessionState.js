import equal from 'fast-deep-equal';
import { blankDefinition } from './blankDefinition.js';

const isMapping = (value) => value !== null && typeof value === 'object' && !Array.isArray(value);

// The JSON text of the state the shell is to keep. A page just opened from
// its file, and not changed since (`fileHoldsPage`, AppStateProvider.jsx), is
// the page its file holds: the copy names that file (`pageFile`) in place of
// the page, and a restart opens the file again. A page at the limits is tens
// of megabytes of text, and the copy is made on the editor's thread as each
// page opens. While such a file is being opened again (`reopening`), the
// copy still names it.
export function stateText(state) {
  const { reopening, fileHoldsPage: _holds, ...kept } = state;
  const file = pageFileIn(state) ?? (state.unsavedChanges !== true && isPath(reopening) ? reopening : null);
  if (file === null) return JSON.stringify(kept);
  const { definition: _page, code: _code, ...rest } = kept;
  return JSON.stringify({ ...rest, pageFile: file });
}

const isPath = (value) => typeof value === 'string' && value !== '';
const pageFileIn = (state) =>
  state.fileHoldsPage === true && state.unsavedChanges !== true && isPath(state.currentFilePath)
    ? state.currentFilePath
    : null;

// The page file a restored copy names in place of its page, with the place
// the page was last published to; null when the copy holds the page itself.
export function pageFileOf(restored) {
  if (!isMapping(restored) || !isPath(restored.pageFile)) return null;
  return {
    path: restored.pageFile,
    publishPath: typeof restored.publishPath === 'string' ? restored.publishPath : null,
  };
}

// The state a copy holds: its text read (a copy written by an older editor
// holds the state itself); undefined when the text is no JSON.
function stateOf(stored) {
  if (typeof stored !== 'string') return stored;
  try {
    return JSON.parse(stored);
  } catch {
    return undefined;
  }
}

// The copy of the shell's answer (sessionCopy.js) to start from: this run's,
// kept before the editor was loaded again; or one that a run which ended
// without the author's leave (closed while the editor did not answer, or
// killed) left with unsaved changes. None otherwise: a page that was saved
// is opened as usual.
export function copyToRestore(answer) {
  const state = stateOf(answer?.copy?.state);
  if (!isMapping(state)) return undefined;
  if (answer.earlierRun === true && state.unsavedChanges !== true) return undefined;
  return state;
}

// The state to start from: the copy to restore when there is one, otherwise
// the start state.
export function restoreState(stored, startState, debug) {
  if (!isMapping(stored)) return startState;
  // A copy that names the page's file starts from the blank page: the file
  // is opened again (useAppStartup.js), and until it is, no file is the
  // page's, and the copy still names that file.
  const pageFile = pageFileOf(stored);
  if (pageFile) {
    const { pageFile: _file, definition: _page, code: _code, ...kept } = stored;
    return {
      ...startState,
      ...kept,
      currentFilePath: '',
      publishPath: '',
      unsavedChanges: false,
      reopening: pageFile.path,
    };
  }
  const restored = { ...startState, ...stored };
  const blank = blankDefinition(restored.defVersion, startState.definition.locale);
  if (!equal(restored.definition, blank)) {
    debug('Restored definition:', 'AppStateProvider', restored.definition);
  }
  return restored;
}
