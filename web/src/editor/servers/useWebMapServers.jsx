import { useCallback, useMemo, useState } from 'react';
import PropTypes from 'prop-types';
import { normaliseServerUrl } from '../../shared/messages.js';
import { useBackendAPI } from '../backend/BackendProvider.jsx';
import { useDebug } from '../debug/DebugProvider.jsx';
import { ServerStore } from './ServerStore.js';
import { ServerDialog } from '../app/laterParts.js';
import { WhenWanted } from '../app/lazyPart.jsx';
import { createOpenState, useOpenFlag } from './openState.js';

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
// add-server dialog bound to its open flag, setter of that flag]. The bound
// dialog stores the saved server and then hands it to its `onSave` prop; its
// module loads when it first opens (or with the editor's later parts).
// `t` and `store` are taken once, at the first call: both are meant to be
// the editor's single instances.
export function useWebMapServers(t, store = ServerStore.getInstance()) {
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

  const [BoundServerDialog] = useState(() => {
    function BoundDialog({ onSave, DialogComponent }) {
      const open = useOpenFlag(openState);
      const save = (server) => {
        const saved = { ...server, url: normaliseServerUrl(server.url) };
        store.addWebMapServer(saved, true);
        openState.set(false);
        if (onSave) onSave(saved);
      };
      return (
        <WhenWanted
          part={ServerDialog}
          wanted={open}
          open={open}
          onClose={() => openState.set(false)}
          onSave={save}
          t={t}
          DialogComponent={DialogComponent}
        />
      );
    }
    BoundDialog.propTypes = { onSave: PropTypes.func, DialogComponent: PropTypes.elementType };
    return BoundDialog;
  });

  return /** @type {const} */ ([startupCheck, operations, BoundServerDialog, openState.set]);
}
