import { useState } from 'react';
import { NoticeBar } from './NoticeBar.jsx';
import { createNoticeState } from './noticeState.js';

// The notice bar: {Snackbar, setSnackbarMessage, setSnackbarError,
// closeSnackbar}. Place Snackbar once; the setters keep their identity.
export function useSnackbar(opener = undefined) {
  const [bound] = useState(() => {
    const state = createNoticeState();
    function Snackbar() {
      return <NoticeBar state={state} opener={opener} />;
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
