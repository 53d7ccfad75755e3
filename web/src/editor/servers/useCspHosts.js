import { useEffect, useState } from 'react';
import { useBackendAPI } from '../backend/BackendProvider.jsx';
import { sharedStartupHosts } from './startupHosts.js';

// The host names the running security policy admits, or undefined while
// they are not known yet.
export function useCspHosts(source = sharedStartupHosts) {
  const backend = useBackendAPI();
  const [hosts, setHosts] = useState(() => source.current());
  useEffect(() => {
    let live = true;
    source.load(backend.getActiveCspHosts).then((loaded) => {
      if (live) setHosts(loaded);
    });
    return () => {
      live = false;
    };
  }, [source, backend]);
  return hosts;
}
