// The web side's one way to write to the console, for the editor, the preview
// and the model's worker alike. Each call reaches the console method of its
// level at call time, so a test that watches console.error (or a WebDriver
// log reader) still hears it. The page run-time of published pages
// (templates/runtime/) stands alone and writes to the console itself.
//
//   log.error(text, ...values)   a failure
//   log.warn(text, ...values)    something refused or left out
//   log.info(text, ...values)    a note
//   log.debug(text, ...values)   development detail (see editor/debug/)
//   log.group(label) / log.groupEnd()
export const log = Object.freeze({
  error: (...values) => console.error(...values),
  warn: (...values) => console.warn(...values),
  info: (...values) => console.log(...values),
  debug: (...values) => console.debug(...values),
  group: (label) => console.group(label),
  groupEnd: () => console.groupEnd(),
});

// "[context] text", the form of a line that names where it comes from.
export function withContext(text, context) {
  return context ? `[${context}] ${text}` : text;
}
