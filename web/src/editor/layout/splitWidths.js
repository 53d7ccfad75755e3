// The code-editor pane's width as the resize bar moves it; the minimum holds
// while dragging, the maximum only when a stored width is read back.

// The width to apply for a mouse at x, or null to leave the pane as it is.
export function dragWidth(x, lastWidth, min) {
  return x !== lastWidth && x >= min ? x : null;
}

// The width reported at the end of a resize.
export const releasedWidth = (x, min) => Math.max(x, min);

// A double click on the bar shares the window between the two sides.
export const evenSplitWidth = (clientWidth, barWidth, min) => Math.max(Math.ceil(clientWidth / 2) - barWidth, min);
