import { baseName } from '../paths/paths.js';

// How long an open may take before the author is told what is being read.
export const OPEN_PROGRESS_DELAY = 400;
// The notice stays until the page is shown; this only ends one whose open
// never ends.
const PROGRESS_DURATION = 120000;

// While a page file opens, once it has taken longer than `delay`: a notice
// naming the file being read, then how many blocks of it are being laid
// out, closed when the page is shown. A notice shown meanwhile (a refused
// medium, a failed open) stays. `notify` and `dismiss` are the notice bar's
// (setSnackbarMessage, dismissSnackbar).
/**
 * @param {{notify: (message: string, options?: object) => void,
 *   dismiss?: (message: string) => void, t: (key: string, fallback: string) => string,
 *   pagePath?: string, delay?: number}} options
 */
export function createOpenProgress({ notify, dismiss = () => {}, t, pagePath, delay = OPEN_PROGRESS_DELAY }) {
  const name = baseName(pagePath ?? '');
  let message = t('snackbar.open.reading', 'Reading {name}…').replace('{name}', name);
  let shown = null;
  let ended = false;
  const show = () => {
    if (ended) return;
    shown = message;
    notify(message, { severity: 'info', duration: PROGRESS_DURATION });
  };
  const timer = setTimeout(show, delay);
  return {
    // The file has been read as a page of `count` blocks.
    read(count) {
      message = t('snackbar.open.laying-out', 'Laying out {name}: {count} blocks…')
        .replace('{name}', name)
        .replace('{count}', String(count));
      if (shown && !ended) show();
    },
    end() {
      if (ended) return;
      ended = true;
      clearTimeout(timer);
      if (shown) dismiss(shown);
    },
  };
}
