import { MapActionTypes as T } from './mapStateReducer.js';

// The map state's operations that change it, each dispatching one action.
export function mapStateSetters(dispatch) {
  const change = (type, payload) => dispatch({ type, payload });
  return {
    removeMap: (id) => {
      if (id) change(T.removeMap, { id });
    },
    setMapLayers: (id, layers) => change(T.setLayers, { id, layers }),
    setLayersLoading: (id, loading) => change(T.setLayersLoading, { id, loading }),
    setMarkerLocation: (id, location, markerId) => change(T.setMarkerLocation, { id, markerId, location }),
    setMarkerSelected: (id, markerId) => change(T.setMarkerSelected, { id, markerId }),
    setPanLocation: (id, location) => change(T.setPanLocation, { id, location }),
    setResolution: (id, resolution) => change(T.setResolution, { id, resolution }),
    setZoomSeries: (id, series) => change(T.setZoomSeries, { id, series }),
  };
}
