import equal from 'fast-deep-equal';
import { blankDefinition } from './blankDefinition.js';

const isMapping = (value) => value !== null && typeof value === 'object' && !Array.isArray(value);

// The JSON text of the state the shell is to keep.
export const stateText = (state) => JSON.stringify(state);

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
  const restored = { ...startState, ...stored };
  const blank = blankDefinition(restored.defVersion, startState.definition.locale);
  if (!equal(restored.definition, blank)) {
    debug('Restored definition:', 'AppStateProvider', restored.definition);
  }
  return restored;
}
