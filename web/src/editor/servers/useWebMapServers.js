import { useCallback, useMemo, useState } from 'react';
import { useBackendAPI } from '../backend/BackendProvider.jsx';
import { useDebug } from '../debug/DebugProvider.jsx';
import { ServerStore } from './ServerStore.js';
import { createOpenState } from './openState.js';

// The start-up check: takes over the installer's first server when its list
// is new. True when the stored servers changed.
export async function checkServersAtStart(store, backend, debug) {
  if (await store.syncInstallConfigServers(backend)) {
    debug('✅ New install detected, updated Web Map servers', 'ServerStore');
    return true;
  }
  if (store.hasServers()) debug('✅ Use existing Web Map servers', 'ServerStore');
  return false;
}

// Runs the start-up check and reports an editor with no map server at all.
export async function reportServersAtStart(startupCheck, hasServers, showError, t) {
  const updated = await startupCheck();
  if (!updated && !hasServers()) {
    showError(t('settings.servers.none-available', 'No Web Map server(s) available to embed maps'));
  }
}

// The map servers for forms and the workspace: [start-up check, operations,
// the add-server dialog's open flag, setter of that flag]. The dialog is
// BoundServerDialog, drawn with that flag. `store` is meant to be the
// editor's single instance.
export function useWebMapServers(store = ServerStore.getInstance()) {
  const backend = useBackendAPI();
  const { debug } = useDebug();
  const [openState] = useState(createOpenState);

  const startupCheck = useCallback(() => checkServersAtStart(store, backend, debug), [store, backend, debug]);

  const operations = useMemo(
    () => ({
      addWebMapServer: (server, checkDuplicate) => store.addWebMapServer(server, checkDuplicate),
      clearServers: () => store.clearServers(),
      getWebMapServers: () => store.getWebMapServers(),
      hasServers: () => store.hasServers(),
      onServersChanged: (callback) => store.onServersChanged(callback),
      removeWebMapServer: (id) => store.removeWebMapServer(id),
      restoreWebMapServers: () => store.restoreInstallConfigServers(backend),
    }),
    [store, backend],
  );

  return /** @type {const} */ ([startupCheck, operations, openState, openState.set]);
}
