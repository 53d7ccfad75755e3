import { createContext, useCallback, useMemo, useRef, useState } from 'react';
import PropTypes from 'prop-types';
import { createAccessor } from '../context/accessors.js';
import { useDebug } from '../debug/DebugProvider.jsx';
import { initialMapState, mapStateReducer } from './mapStateReducer.js';
import { mapStateReaders } from './mapStateReaders.js';
import { mapStateSetters } from './mapStateSetters.js';
import { createMapRequests } from './mapRequests.js';
import { structuralDiff } from './stateDiff.js';

const MapStateContext = createContext(undefined);

// What the editor knows about the maps embedded in the preview: layers,
// resolution, picked locations, markers and zoom series, per map element id,
// and the picks and zoom follows the editor has asked of them (`requests`,
// mapRequests.js). precision: decimal places of getResolution.
export function MapStateProvider({ precision = 3, children }) {
  const logger = useDebug();
  const [state, setState] = useState(() => initialMapState());
  // The state with every change made so far, also those not drawn yet.
  const stateRef = useRef(state);

  // Each change applies to the state left by the one before, also within
  // one turn of the event loop.
  const dispatch = useCallback(
    (action) => {
      const before = stateRef.current;
      const after = mapStateReducer(before, action);
      stateRef.current = after;
      setState(after);
      logger.group('[MapStateProvider]');
      logger.debug('Action:', '', action);
      logger.debug('Diff:', '', structuralDiff(before, after) ?? 'None');
      logger.debug('State:', '', after);
      logger.groupEnd();
    },
    [logger],
  );

  const setters = useMemo(() => mapStateSetters(dispatch), [dispatch]);
  const [requests] = useState(() => createMapRequests());
  const value = useMemo(() => {
    const read =
      (reader) =>
      (...args) =>
        reader(stateRef.current, ...args);
    return {
      ...setters,
      requests,
      getMapIds: read(mapStateReaders.getMapIds),
      getLayers: read(mapStateReaders.getLayers),
      getLayersLoading: read(mapStateReaders.getLayersLoading),
      getMarkerLocation: read(mapStateReaders.getMarkerLocation),
      getMarkerSelected: read(mapStateReaders.getMarkerSelected),
      getPanLocation: read(mapStateReaders.getPanLocation),
      getResolution: (id) => mapStateReaders.getResolution(stateRef.current, id, precision),
      getZoomSeries: read(mapStateReaders.getZoomSeries),
    };
    // A new value on every change, so that readers draw again.
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [setters, requests, precision, state]);

  return <MapStateContext.Provider value={value}>{children}</MapStateContext.Provider>;
}

MapStateProvider.propTypes = {
  precision: PropTypes.number,
  children: PropTypes.node,
};

export const useMapState = createAccessor(MapStateContext, 'useMapState');
