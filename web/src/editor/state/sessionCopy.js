import { SERVICE } from '../../platform/names.js';
import { log } from '../../shared/log.js';
import { copyToRestore, stateText } from './sessionState.js';

const revisionOf = (value) => (Number.isSafeInteger(value) && value > 0 ? value : 0);

// The copy of the editor's state that the shell keeps in a file of the
// per-user folder (shell.session.*), so that the page and its unsaved
// changes come back when the editor is loaded again (the shell restarted it
// after a page stopped it), and at the next start when the program ended
// without the author's leave. `answer` is the shell's answer at start:
// {copy: {revision, state} | null, earlierRun, behind: {revision, failure} | null}.
//
// - restored: the state to start from, or undefined;
// - start: what the copy brought back, for the restart's notice:
//   {restored, earlierRun, behind (the failure text of a copy that was
//   asked for and not written, or null)};
// - write(state): hands the shell the whole state (the map cache left out)
//   as the next revision. The text is made as the call is made; the shell
//   writes on a thread of its own, a newer copy replacing one not written
//   yet;
// - onWriteFailed(listener): told of the first failure after a success (and
//   at once of one already known); returns the unsubscriber.
//
// The state crosses as its JSON text and comes back as that text: the shell
// keeps the members of an object it holds sorted, and its answers reach the
// page as values whose objects come in any order. The page's actions and
// triggers, the blocks' fields, are to come back in the order they had.
export function createSessionCopy(invoke, answer) {
  const restored = copyToRestore(answer);
  let revision = Math.max(revisionOf(answer?.copy?.revision), revisionOf(answer?.behind?.revision));
  const listeners = new Set();
  let failure = null;
  const failed = (error) => {
    log.error('[AppState] Failed to store state:', error);
    const first = failure === null;
    failure = error;
    if (first) for (const listener of [...listeners]) listener(error);
  };
  return {
    restored,
    start: {
      restored: restored !== undefined,
      earlierRun: restored !== undefined && answer?.earlierRun === true,
      behind: typeof answer?.behind?.failure === 'string' ? answer.behind.failure : null,
    },
    write(state) {
      revision += 1;
      let request;
      try {
        request = invoke(SERVICE.sessionWrite, { revision, state: stateText({ ...state, serverMapsCache: {} }) });
      } catch (error) {
        request = Promise.reject(error);
      }
      Promise.resolve(request).then(() => {
        failure = null;
      }, failed);
    },
    onWriteFailed(listener) {
      listeners.add(listener);
      if (failure !== null) listener(failure);
      return () => listeners.delete(listener);
    },
  };
}

// The shell's answer at start, or null when it cannot be had (the editor then
// starts afresh, and says why in the console).
export async function readSessionCopy(invoke) {
  try {
    return await invoke(SERVICE.sessionRead);
  } catch (error) {
    log.error('[AppState] Cannot read the copy of the editor state:', error);
    return null;
  }
}
