// The notice bar's state, kept outside React so that its setters keep their
// identity and only the bar draws again when a notice comes or goes.
export const NOTICE_DURATION = 3000;

const EMPTY = Object.freeze({
  open: false,
  message: '',
  severity: 'success',
  duration: NOTICE_DURATION,
  linkText: '',
  linkUrl: '',
});

export function createNoticeState() {
  let notice = EMPTY;
  const listeners = new Set();
  const set = (next) => {
    notice = next;
    for (const listener of [...listeners]) listener();
  };
  return {
    get: () => notice,
    subscribe: (listener) => {
      listeners.add(listener);
      return () => listeners.delete(listener);
    },
    show: (message, { duration = NOTICE_DURATION, linkText = '', linkUrl = '', severity = 'success' } = {}) =>
      set({ open: true, message, severity, duration, linkText, linkUrl }),
    close: () => {
      if (notice.open) set({ ...notice, open: false });
    },
    // Closes the notice only while it is still the one with this message:
    // one shown since stays.
    dismiss: (message) => {
      if (notice.open && notice.message === message) set({ ...notice, open: false });
    },
    // Once the bar has slid away: nothing of the old notice is left.
    clear: () => {
      if (!notice.open) set(EMPTY);
    },
  };
}
