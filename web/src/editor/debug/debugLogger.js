// Debug output for the development environment only; warnings always.
// Lines carry their context in square brackets: "[Workspace] message".
import { log, withContext } from '../../shared/log.js';

export function createDebugLogger(env) {
  const isDev = env === 'dev';
  return {
    isDev,
    debug(message, context = '', ...values) {
      if (isDev) log.debug(withContext(message, context), ...values);
    },
    group(label) {
      if (isDev) log.group(label);
    },
    groupEnd() {
      if (isDev) log.groupEnd();
    },
    warn(message, context = '', ...values) {
      log.warn(withContext(message, context), ...values);
    },
  };
}
