import { useLayoutEffect } from 'react';
import { useBackendAPI } from '../backend/BackendProvider.jsx';
import { useShell } from '../shell/ShellProvider.jsx';
import { EXIT_REQUESTED_EVENT, answerExitRequest } from './exitHandshake.js';
import { useLatest } from '../hooks/useLatest.js';
import { log } from '../../shared/log.js';

// Installs the editor's side of the exit handshake. One listener stays in
// place for the editor's lifetime and reads the unsaved flag when a request
// comes, so no close request falls between two listeners. It is in place
// in the same task that first draws the editor (a layout effect): a close
// request can never find the page drawn but not yet heard.
export function useExitHandshake(unsavedChanges, t, openConfirm) {
  const backend = useBackendAPI();
  const { listen } = useShell();
  const latest = useLatest({ unsavedChanges, t, openConfirm, backend });

  useLayoutEffect(() => {
    let unlisten = null;
    let removed = false;
    const onExitRequested = () =>
      answerExitRequest(latest.current).catch((error) => log.error('[useExitHandshake] Exit failed:', error));
    Promise.resolve(listen(EXIT_REQUESTED_EVENT, onExitRequested)).then(
      (stop) => {
        if (removed) stop?.();
        else unlisten = stop;
      },
      (error) => log.error('[useExitHandshake] Cannot listen for exit requests:', error),
    );
    return () => {
      removed = true;
      unlisten?.();
    };
  }, [listen, latest]);
}
