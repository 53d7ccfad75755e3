import { useMemo } from 'react';
import { useCspHosts } from './useCspHosts.js';
import { serverOptions } from './serverOptions.js';

// The choices of a map form's server field, with the restart badge on servers
// whose host the running policy does not admit yet.
export function useServerOptions(servers, editing, mapRecord, t) {
  const startupHosts = useCspHosts();
  const blockServer = mapRecord?.server;
  return useMemo(
    () => serverOptions(servers, editing, { server: blockServer }, startupHosts, t),
    [servers, editing, blockServer, startupHosts, t],
  );
}
