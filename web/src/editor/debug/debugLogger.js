// Debug output for the development environment only; warnings always.
// Lines carry their context in square brackets: "[Workspace] message".
function prefixed(message, context) {
  return context ? `[${context}] ${message}` : message;
}

export function createDebugLogger(env) {
  const isDev = env === 'dev';
  return {
    isDev,
    debug(message, context = '', ...values) {
      if (isDev) console.debug(prefixed(message, context), ...values);
    },
    group(label) {
      if (isDev) console.group(label);
    },
    groupEnd() {
      if (isDev) console.groupEnd();
    },
    warn(message, context = '', ...values) {
      console.warn(prefixed(message, context), ...values);
    },
  };
}
