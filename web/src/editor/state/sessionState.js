import equal from 'fast-deep-equal';
import { blankDefinition } from './blankDefinition.js';
import { log } from '../../shared/log.js';

export const SESSION_KEY = 'folvaren_workspace_state';

const isMapping = (value) => value !== null && typeof value === 'object' && !Array.isArray(value);

// The state to start from: the session copy kept before a reload of the web
// view when there is one, otherwise the start state.
export function restoreState(sessionStorage, startState, debug) {
  const stored = sessionStorage.get(SESSION_KEY);
  if (!isMapping(stored)) return startState;
  const restored = { ...startState, ...stored };
  const blank = blankDefinition(restored.defVersion, startState.definition.locale);
  if (!equal(restored.definition, blank)) {
    debug('Restored definition:', 'AppStateProvider', restored.definition);
  }
  return restored;
}

// Writes the whole state; the map cache is not carried over a reload.
export function writeSessionCopy(sessionStorage, state) {
  try {
    sessionStorage.store(SESSION_KEY, { ...state, serverMapsCache: {} });
  } catch (error) {
    log.error('[AppState] Failed to store state:', error);
  }
}
