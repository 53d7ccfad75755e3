import { useEffect, useState } from 'react';
import { useBackendAPI } from '../backend/BackendProvider.jsx';
import { createHostsSync } from './hostsSync.js';
import { serverUrls } from './serverList.js';

// Keeps the native allowed hosts equal to the hosts of the stored servers,
// for as long as the calling component is mounted. `urls` are the addresses
// drawn at this render.
export function useHostsSync(store, updateCspHosts, urls) {
  const [sync] = useState(() =>
    createHostsSync({
      readUrls: () => serverUrls(store.getWebMapServers()),
      updateHosts: updateCspHosts,
    }),
  );
  useEffect(() => store.onServersChanged(() => sync.storeChanged()), [store, sync]);
  useEffect(() => () => sync.flush(), [sync]);
  const key = JSON.stringify(urls);
  useEffect(() => {
    sync.urlsSeen(JSON.parse(key));
  }, [sync, key]);
}

// Keeps the native allowed hosts equal to the hosts of the servers in
// `store`, redrawn whenever the store changes.
export function useStoredHostsSync(store) {
  const backend = useBackendAPI();
  const [servers, setServers] = useState(() => store.getWebMapServers());
  useEffect(() => {
    setServers(store.getWebMapServers());
    return store.onServersChanged(() => setServers(store.getWebMapServers()));
  }, [store]);
  useHostsSync(store, backend.updateCspHosts, serverUrls(servers));
}
