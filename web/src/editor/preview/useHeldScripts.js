import { useCallback, useEffect, useMemo, useRef, useState } from 'react';
import { log } from '../../shared/log.js';
import { createReloadLoopWatch } from './reloadLoop.js';

// Why the preview's page scripts are held.
export const HeldBecause = Object.freeze({
  // The shell restarted the editor after a script of the page kept it from
  // answering.
  restarted: 'restarted',
  // The page kept sending the preview to a new document by itself
  // (reloadLoop.js).
  reloading: 'reloading',
});

// Whether the preview's page scripts are held: the shell serves the
// preview's documents without the page's scripts until the author asks. It
// holds them after it restarted the editor, and when the editor asks, as a
// page keeps reloading its own document: `documentGone` hears each document
// that went away by itself. `runScripts` lifts the hold and gives the
// preview a new document (`reloadPreview`), which then gets the page again
// (resendOnReload.js) and runs its scripts.
// Returns {held, because (a HeldBecause, or null), runScripts, documentGone}.
export function useHeldScripts(backend, reloadPreview) {
  const [because, setBecause] = useState(null);
  const watch = useMemo(() => createReloadLoopWatch(), []);
  // Set as a hold is asked for, before the shell answers: the documents
  // that go meanwhile ask for no other.
  const holding = useRef(false);

  useEffect(() => {
    let current = true;
    Promise.resolve(backend.previewScriptsHeld()).then(
      (answer) => {
        if (!current || answer !== true) return;
        holding.current = true;
        setBecause((was) => was ?? HeldBecause.restarted);
      },
      (error) => log.error('[Preview] Cannot tell whether the page scripts are held:', error),
    );
    return () => {
      current = false;
    };
  }, [backend]);

  const documentGone = useCallback(async () => {
    if (holding.current || !watch.gone()) return;
    holding.current = true;
    log.warn('[Preview] The page keeps reloading itself; its scripts are held');
    try {
      await backend.holdPreviewScripts();
    } catch (error) {
      log.error('[Preview] Cannot hold the page scripts:', error);
      holding.current = false;
      return;
    }
    setBecause(HeldBecause.reloading);
    reloadPreview();
  }, [backend, reloadPreview, watch]);

  const runScripts = useCallback(async () => {
    try {
      await backend.runPreviewScripts();
    } catch (error) {
      log.error('[Preview] Cannot run the page scripts:', error);
      return;
    }
    holding.current = false;
    watch.clear();
    setBecause(null);
    reloadPreview();
  }, [backend, reloadPreview, watch]);

  return { held: because !== null, because, runScripts, documentGone };
}
