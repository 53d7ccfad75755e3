// Value rules of the common field widgets, kept apart from their drawing.

// A file button holds a file when its caption ends with a 3 or 4 character extension.
export function holdsFile(caption) {
  return /\.[^.]{3,4}$/.test(String(caption ?? ''));
}

// Text typed into a slider's number box: an integer clamped to [min, max], 0 when not a number.
export function clampTyped(text, min, max) {
  const parsed = Number.parseInt(String(text ?? ''), 10);
  const value = Number.isNaN(parsed) ? 0 : parsed;
  return Math.min(max, Math.max(min, value));
}

// The series position nearest to `value`; the first of equally near entries
// wins; 0 for an empty series or a value that is not a number.
export function nearestPosition(series, value) {
  if (!Array.isArray(series) || series.length === 0 || typeof value !== 'number' || Number.isNaN(value)) return 0;
  let best = 0;
  for (let i = 1; i < series.length; i++) {
    if (Math.abs(series[i] - value) < Math.abs(series[best] - value)) best = i;
  }
  return best;
}

export function seriesValueAt(series, position, defaultValue) {
  return position >= 0 && position < series.length ? series[position] : defaultValue;
}

// One step of the "-" / "+" texts, clamped to the series.
export function steppedPosition(series, position, delta) {
  return Math.min(Math.max(position + delta, 0), Math.max(series.length - 1, 0));
}

// The select field's element id: "muiselect_" and the name, first space as "-", lower case.
export function selectElementId(name) {
  return `muiselect_${String(name).replace(' ', '-').toLowerCase()}`;
}
