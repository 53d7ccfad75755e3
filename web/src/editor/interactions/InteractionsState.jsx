import { createContext, useCallback, useMemo, useRef, useState } from 'react';
import PropTypes from 'prop-types';
import { createAccessor } from '../context/accessors.js';
import { useDebug } from '../debug/DebugProvider.jsx';
import { TriggerTypes, stepCommands } from './interactionRecords.js';
import { hasChanges, initialInteractionsState } from './interactionsState.js';
import { createInteractionOperations } from './interactionOperations.js';

const InteractionsContext = createContext(undefined);

// The editor's model of the page's map interactions while they are edited.
export function InteractionsState({ children }) {
  const logger = useDebug();
  const [state, setState] = useState(() => initialInteractionsState());
  // The state with every change made so far, also those not drawn yet.
  const stateRef = useRef(state);

  const set = useCallback((next) => {
    if (next === stateRef.current) return;
    stateRef.current = next;
    setState(next);
  }, []);
  const operations = useMemo(
    () => createInteractionOperations({ get: () => stateRef.current, set, logger }),
    [set, logger],
  );

  const value = useMemo(
    () => ({
      actions: state.actions,
      triggers: state.triggers,
      hasChanges: hasChanges(state),
      interactionsMode: state.interactionsMode,
      webmapId: state.webmapId,
      blockId: state.blockId,
      mapLayers: state.mapLayers,
      mapName: state.mapName,
      serverUrl: state.serverUrl,
      zoomSeries: state.zoomSeries,
      pageAnchors: state.pageAnchors,
      triggersMissing: state.triggersMissing,
      stepCommands,
      triggerType: TriggerTypes,
      ...operations,
    }),
    [state, operations],
  );

  return <InteractionsContext.Provider value={value}>{children}</InteractionsContext.Provider>;
}

InteractionsState.propTypes = {
  children: PropTypes.node,
};

export const useInteraction = createAccessor(InteractionsContext, 'useInteraction');
