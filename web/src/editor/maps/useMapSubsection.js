import { useEffect, useState } from 'react';
import { useCspHosts } from '../servers/useCspHosts.js';
import { isHostAdmitted } from '../servers/hostnames.js';
import { useMapState } from './MapStateProvider.jsx';
import { useGetServerMaps } from './useGetServerMaps.js';
import { useZoomSeries } from './zoomSeries.js';
import { useMapServers } from './useMapServers.js';

// The map subsection's form-level state, shared by the map block form and the
// side-text form: the chosen server (kept apart from the `server` field),
// whether its host is new in this run, its map list and the zoom series of
// the stored map, which is kept in the map state under the map element id;
// listNotice says when the list is beyond the editor's limits (see
// useGetServerMaps).
//   startServer   the `server` of the starting values
//   storedMap     the stored map's name (the zoom series follows it)
//   mapId         the map element id, '' while unknown
//   onServerError (message, server) for a list that cannot be fetched
export function useMapSubsection({ startServer = '', storedMap = '', mapId = '', onServerError }) {
  const [chosenServer, setChosenServer] = useState(startServer ?? '');
  const startupHosts = useCspHosts();
  const isNewServer =
    Boolean(chosenServer) && Array.isArray(startupHosts) && !isHostAdmitted(chosenServer, startupHosts);
  const [maps, loading, refresh, listNotice] = useGetServerMaps(isNewServer ? '' : chosenServer, onServerError);
  const [zoomSeries] = useZoomSeries(maps, storedMap);
  const { setZoomSeries } = useMapState();
  const { servers, serverDialogState, openServerDialog } = useMapServers();

  const seriesKey = zoomSeries.join(',');
  useEffect(() => {
    if (mapId && zoomSeries.length > 0) setZoomSeries(mapId, zoomSeries);
    // The series is compared by its values.
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [mapId, seriesKey, setZoomSeries]);

  return {
    chosenServer,
    setChosenServer,
    isNewServer,
    maps,
    loading,
    refresh,
    listNotice,
    zoomSeries,
    servers,
    serverDialogState,
    openServerDialog,
  };
}
