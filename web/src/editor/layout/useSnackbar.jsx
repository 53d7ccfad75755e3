import { useState, useSyncExternalStore } from 'react';
import { NoticeBar } from '../app/laterParts.js';
import { WhenWanted } from '../app/lazyPart.jsx';
import { createNoticeState } from './noticeState.js';

// The notice bar: {Snackbar, setSnackbarMessage, setSnackbarError,
// closeSnackbar}. Place Snackbar once; the setters keep their identity.
// The bar's module loads with the first notice (or with the later parts).
export function useSnackbar(opener = undefined) {
  const [bound] = useState(() => {
    const state = createNoticeState();
    function Snackbar() {
      const { open } = useSyncExternalStore(state.subscribe, state.get, state.get);
      return <WhenWanted part={NoticeBar} wanted={open} state={state} opener={opener} />;
    }
    return {
      Snackbar,
      setSnackbarMessage: (message, options) => state.show(message, options),
      setSnackbarError: (message, options) => state.show(message, { ...options, severity: 'error' }),
      closeSnackbar: () => state.close(),
    };
  });
  return bound;
}
