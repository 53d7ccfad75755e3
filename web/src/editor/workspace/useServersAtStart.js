import { useEffect } from 'react';
import { reportServersAtStart, useWebMapServers } from '../servers/useWebMapServers.js';
import { useLatest } from '../hooks/useLatest.js';
import { log } from '../../shared/log.js';

// At mount: the map-server check, with an error notice when no server is
// available to embed maps.
export function useServersAtStart(t, showError) {
  const [startupCheck, ops] = useWebMapServers();
  const latest = useLatest({ startupCheck, hasServers: ops.hasServers, showError, t });
  useEffect(() => {
    const now = latest.current;
    reportServersAtStart(now.startupCheck, now.hasServers, (message) => latest.current.showError(message), now.t).catch(
      (error) => log.error('[Workspace] Map-server check failed:', error),
    );
  }, [latest]);
}
