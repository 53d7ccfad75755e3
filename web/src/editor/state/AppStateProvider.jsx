import { createContext, useCallback, useEffect, useMemo, useRef, useState } from 'react';
import PropTypes from 'prop-types';
import equal from 'fast-deep-equal';
import { createAccessor } from '../context/accessors.js';
import { useDebug } from '../debug/DebugProvider.jsx';
import { MediaManager } from '../media/MediaManager.js';
import { useBlockRegistry } from '../blocks/BlockRegistryProvider.jsx';
import { restoreState } from './sessionState.js';

const AppStateContext = createContext(undefined);

// The state's media manager only takes the media addresses out of what is
// stored: it shows no medium, and registers none.
const registersNoMedium = () => Promise.reject(new Error('the stored page shows no medium'));

const isMapsCache = (value) => value !== null && typeof value === 'object' && !Array.isArray(value);

// Holds the page being edited and hands each change to the shell's copy of
// it (sessionCopy.js), so that a reload of the editor brings it back.
/**
 * @param {{blockTypes: Readonly<Record<string, string>>, initialState: object,
 *   sessionCopy: {restored?: object, write: (state: object) => void}, children: import('react').ReactNode}} props
 */
export function AppStateProvider({ blockTypes, initialState, sessionCopy, children }) {
  const { debug } = useDebug();
  const { typeRegistry } = useBlockRegistry();
  const media = useMemo(
    () => new MediaManager(typeRegistry, blockTypes, registersNoMedium),
    [typeRegistry, blockTypes],
  );
  const [state, setState] = useState(() => restoreState(sessionCopy.restored, initialState, debug));
  // The state with every change made so far, also those not drawn yet.
  const stateRef = useRef(state);

  // The state the session copy is to hold, until it is written.
  const unwrittenRef = useRef(null);

  // Every change is computed from the latest state, so changes made in one
  // turn build on each other and the session copy holds their result.
  const apply = useCallback((change, persist) => {
    const next = change(stateRef.current);
    if (next === stateRef.current) return;
    stateRef.current = next;
    if (persist) unwrittenRef.current = next;
    setState(next);
  }, []);

  const writeUnwritten = useCallback(() => {
    const unwritten = unwrittenRef.current;
    if (unwritten === null) return;
    unwrittenRef.current = null;
    sessionCopy.write(unwritten);
  }, [sessionCopy]);

  // The copy is written once the change is drawn, once for all the changes
  // of a turn, unless writeSessionNow came first.
  useEffect(() => writeUnwritten(), [state, writeUnwritten]);

  const actions = useMemo(() => {
    const setField = (field, value) => apply((s) => (equal(s[field], value) ? s : { ...s, [field]: value }), true);
    // A changed page, or one given another file, is no longer its file's.
    const setPageField = (field, value) =>
      apply((s) => (equal(s[field], value) ? s : { ...s, [field]: value, fileHoldsPage: false }), true);
    // With the page's paths when they come with it (an opened page file).
    /** @param {object} definition @param {{unsavedChanges?: boolean, currentFilePath?: string | null, publishPath?: string | null}} [options] */
    const loadPage = (definition, { unsavedChanges = false, currentFilePath, publishPath } = {}) => {
      media.clear();
      apply(
        (s) => ({
          ...s,
          ...(currentFilePath !== undefined && { currentFilePath }),
          ...(publishPath !== undefined && { publishPath }),
          definition: media.stripMedia(definition),
          unsavedChanges,
          // Opened from its file and not changed: the file holds the page
          // (the session copy then names the file, sessionState.js).
          fileHoldsPage: typeof currentFilePath === 'string' && currentFilePath !== '' && unsavedChanges === false,
          reopening: null,
        }),
        true,
      );
    };
    return {
      clearMapsCache: () => apply((s) => ({ ...s, serverMapsCache: {} }), false),
      getMapsCache: (server) => {
        const cache = stateRef.current.serverMapsCache;
        return (isMapsCache(cache) && cache[server]) || [];
      },
      loadDefFile: loadPage,
      newBlankDef: loadPage,
      setCode: (code) => setField('code', code),
      setDefinition: (definition) => setPageField('definition', media.stripMedia(definition)),
      setFilePath: (path) => setPageField('currentFilePath', path),
      setMapsCache: (server, maps) =>
        apply((s) => {
          const cache = isMapsCache(s.serverMapsCache) ? s.serverMapsCache : {};
          return { ...s, serverMapsCache: { ...cache, [server]: maps } };
        }, false),
      setPublishPath: (path) => setField('publishPath', path),
      setUnsavedChanges: (flag) =>
        apply((s) => (s.unsavedChanges === flag ? s : { ...s, unsavedChanges: flag }), false),
      updateDef: (definition) =>
        apply(
          (s) => ({ ...s, definition: media.stripMedia(definition), unsavedChanges: true, fileHoldsPage: false }),
          true,
        ),
      // Writes the changes made so far at once. The response pipeline calls
      // it after each answer of the document model, whose page the preview
      // is then about to show: a script of that page that never yields stops
      // this thread too, and the shell's restart brings back only what the
      // session copy holds.
      writeSessionNow: writeUnwritten,
    };
  }, [apply, media, writeUnwritten]);

  const value = useMemo(
    () => ({
      code: state.code,
      currentFilePath: state.currentFilePath,
      localDef: state.definition,
      openOnStart: state.openOnStart,
      publishPath: state.publishPath,
      unsavedChanges: state.unsavedChanges,
      defVersion: state.defVersion,
      sessionCopy,
      ...actions,
    }),
    [state, actions, sessionCopy],
  );

  return <AppStateContext.Provider value={value}>{children}</AppStateContext.Provider>;
}

AppStateProvider.propTypes = {
  blockTypes: PropTypes.object.isRequired,
  initialState: PropTypes.object.isRequired,
  sessionCopy: PropTypes.shape({ restored: PropTypes.object, write: PropTypes.func.isRequired }).isRequired,
  children: PropTypes.node,
};

export const useAppState = createAccessor(AppStateContext, 'useAppState');
