// The code editor status bar's texts.

// A message of several lines shows only its first.
export function firstLine(message) {
  return String(message ?? '').split(/\r\n|\r|\n/, 1)[0];
}

export function cursorText(position) {
  return `Line ${position.line}, Col ${position.column}`;
}

export const NO_CURSOR = Object.freeze({ line: 0, column: 0 });
