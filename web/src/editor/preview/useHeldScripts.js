import { useCallback, useEffect, useState } from 'react';
import { log } from '../../shared/log.js';

// Whether the preview's page scripts are held: the shell restarted the editor
// after a script of the page kept it from answering, and serves the preview's
// documents without the page's scripts until the author asks. `runScripts`
// lifts the hold and gives the preview a new document (`reloadPreview`),
// which then gets the page again (resendOnReload.js) and runs its scripts.
export function useHeldScripts(backend, reloadPreview) {
  const [held, setHeld] = useState(false);

  useEffect(() => {
    let current = true;
    Promise.resolve(backend.previewScriptsHeld()).then(
      (answer) => current && setHeld(answer === true),
      (error) => log.error('[Preview] Cannot tell whether the page scripts are held:', error),
    );
    return () => {
      current = false;
    };
  }, [backend]);

  const runScripts = useCallback(async () => {
    try {
      await backend.runPreviewScripts();
    } catch (error) {
      log.error('[Preview] Cannot run the page scripts:', error);
      return;
    }
    setHeld(false);
    reloadPreview();
  }, [backend, reloadPreview]);

  return { held, runScripts };
}
