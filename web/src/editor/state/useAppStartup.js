import { useEffect, useRef, useState } from 'react';
import equal from 'fast-deep-equal';
import { ModelRequests } from '../../shared/messages.js';
import { useAppState } from './AppStateProvider.jsx';
import { useDebug } from '../debug/DebugProvider.jsx';
import { blankDefinition } from './blankDefinition.js';
import { pageFileOf } from './sessionState.js';
import { withRestoredUnsavedFlag } from '../messaging/restoredFlag.js';
import { useLatest } from '../hooks/useLatest.js';
import { log } from '../../shared/log.js';

// Once both the document model and the preview are ready: opens the page
// file a restored copy names (with the place it was published to), or the
// page named on the command line, or sends a page restored after a reload
// back to the model. Runs at most once per page load; returns whether it
// restored. `openPage(path, {publishPath})` opens a page file.
export function useAppStartup({ broker, definition, modelReady, previewReady, openPage, openOnStart }) {
  const { defVersion, unsavedChanges, setUnsavedChanges, sessionCopy } = useAppState();
  const pageFile = pageFileOf(sessionCopy?.restored);
  const { debug } = useDebug();
  const [restoredPage, setRestoredPage] = useState(false);
  const done = useRef(false);
  const latest = useLatest({
    broker,
    definition,
    openPage,
    openOnStart,
    unsavedChanges,
    setUnsavedChanges,
    defVersion,
    pageFile,
  });
  const locale = definition?.locale;

  useEffect(() => {
    if (done.current || !modelReady || !previewReady) return;
    const step = latest.current;
    try {
      setRestoredPage(false);
      if (equal(step.definition, blankDefinition(step.defVersion, locale))) {
        if (step.pageFile) {
          setRestoredPage(true);
          const { path, publishPath } = step.pageFile;
          Promise.resolve(step.openPage(path, { publishPath })).catch((error) =>
            log.error('[useAppStartup] Error opening the page file again:', error),
          );
        } else if (step.openOnStart) {
          Promise.resolve(step.openPage(step.openOnStart)).catch((error) =>
            log.error('[useAppStartup] Error during model initialisation:', error),
          );
        } else {
          step.setUnsavedChanges(false);
        }
      } else {
        debug('Restoring definition:', 'useAppStartup', step.definition);
        setRestoredPage(true);
        const request = ModelRequests.openDefinition(step.definition);
        step.broker.sendToModel(withRestoredUnsavedFlag(request, step.unsavedChanges));
      }
      done.current = true;
    } catch (error) {
      log.error('[useAppStartup] Error during model initialisation:', error);
    }
  }, [locale, modelReady, previewReady, debug, latest]);

  return restoredPage;
}
