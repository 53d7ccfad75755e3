import { useState } from 'react';
import { createNoticeState } from './noticeState.js';

// The notice bar's state and its setters: {noticeState, setSnackbarMessage,
// setSnackbarError, closeSnackbar, dismissSnackbar (closes the notice of
// the message given, if it is still shown)}, each of fixed identity. The bar itself is
// NoticeBar, drawn once with `noticeState`.
export function useSnackbar() {
  const [bound] = useState(() => {
    const noticeState = createNoticeState();
    return {
      noticeState,
      setSnackbarMessage: (message, options) => noticeState.show(message, options),
      setSnackbarError: (message, options) => noticeState.show(message, { ...options, severity: 'error' }),
      closeSnackbar: () => noticeState.close(),
      dismissSnackbar: (message) => noticeState.dismiss(message),
    };
  });
  return bound;
}
