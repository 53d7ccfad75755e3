import { useCallback, useEffect, useMemo, useRef, useState } from 'react';
import { log } from '../../shared/log.js';
import { createReloadLoopWatch } from './reloadLoop.js';

// Why the preview's page is held.
export const HeldBecause = Object.freeze({
  // The shell restarted the editor: the page kept it from answering...
  hung: 'hung',
  // ...kept it slow again and again...
  slow: 'slow',
  // ...grew the editor's memory past its bound...
  memory: 'memory',
  // ...or the editor's web process was lost.
  lost: 'lost',
  // The page kept sending the preview to a new document by itself
  // (reloadLoop.js).
  reloading: 'reloading',
});

// How much is held: the page's scripts (and maps), or the whole page, shown
// as placeholders (heldPage.js).
export const HeldLevel = Object.freeze({ scripts: 'scripts', page: 'page' });

const SHELL_CAUSES = new Set([HeldBecause.hung, HeldBecause.slow, HeldBecause.memory, HeldBecause.lost]);

// The shell's answer (shell.preview.hold) as a hold, or null.
function holdOf(answer) {
  if (answer?.held !== HeldLevel.scripts && answer?.held !== HeldLevel.page) return null;
  return {
    level: answer.held,
    because: SHELL_CAUSES.has(answer.cause) ? answer.cause : HeldBecause.reloading,
    page: typeof answer.page === 'string' && answer.page !== '' ? answer.page : null,
  };
}

// Whether the preview's page is held: the shell serves the preview's
// documents without the page's scripts until the author asks. It holds them
// after it restarted the editor, the whole page after a restart that came
// while they were held already, and the scripts when the editor asks, as a
// page keeps reloading its own document: `documentGone` hears each document
// that went away by itself. `runScripts` lifts the hold and gives the
// preview a new document (`reloadPreview`), which then gets the page again
// (resendOnReload.js) as written.
// Returns {held, level (a HeldLevel), because (a HeldBecause), page (the
// page the shell blamed, or null), pageHeld, known (the shell has answered),
// runScripts, documentGone}.
export function useHeldScripts(backend, reloadPreview) {
  const [hold, setHold] = useState(null);
  const [known, setKnown] = useState(false);
  const watch = useMemo(() => createReloadLoopWatch(), []);
  // Set as a hold is asked for, before the shell answers: the documents
  // that go meanwhile ask for no other.
  const holding = useRef(false);

  useEffect(() => {
    let current = true;
    Promise.resolve(backend.previewHold())
      .then(
        (answer) => {
          const shellHold = holdOf(answer);
          if (!current || shellHold === null) return;
          holding.current = true;
          setHold((was) => was ?? shellHold);
        },
        (error) => log.error('[Preview] Cannot tell whether the page is held:', error),
      )
      .finally(() => {
        if (current) setKnown(true);
      });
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
    setHold({ level: HeldLevel.scripts, because: HeldBecause.reloading, page: null });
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
    setHold(null);
    reloadPreview();
  }, [backend, reloadPreview, watch]);

  return {
    held: hold !== null,
    level: hold?.level ?? null,
    because: hold?.because ?? null,
    page: hold?.page ?? null,
    pageHeld: hold?.level === HeldLevel.page,
    known,
    runScripts,
    documentGone,
  };
}
