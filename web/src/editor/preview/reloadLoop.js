// Tells a page that keeps sending the preview to a new document by itself
// (its script reloads or navigates its own document as it starts): each time
// the frame's document goes, the editor gives the frame a new one and sends
// the page again, whose script then sends it away again, for ever.
// `RELOADS_IN_A_ROW` such departures, each within `RELOAD_SPAN_MS` of the one
// before, make a loop.
export const RELOADS_IN_A_ROW = 3;
export const RELOAD_SPAN_MS = 5000;

// now() gives the time in milliseconds.
export function createReloadLoopWatch({
  inARow = RELOADS_IN_A_ROW,
  spanMs = RELOAD_SPAN_MS,
  now = () => performance.now(),
} = {}) {
  let count = 0;
  let last = -Infinity;
  return {
    // The frame's document went away by itself: answers whether that makes a
    // loop.
    gone() {
      const at = now();
      count = at - last <= spanMs ? count + 1 : 1;
      last = at;
      return count >= inARow;
    },
    // Counting starts afresh.
    clear() {
      count = 0;
      last = -Infinity;
    },
  };
}
