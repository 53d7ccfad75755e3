import PropTypes from 'prop-types';
import { normaliseServerUrl } from '../../shared/messages.js';
import { ServerDialog } from '../app/laterParts.js';
import { WhenWanted } from '../app/lazyPart.jsx';
import { ServerStore } from './ServerStore.js';
import { useOpenFlag } from './openState.js';

// The add-server dialog drawn while its open flag `openState` (from
// useWebMapServers) is set. It stores the saved server in `store` and then
// hands it to `onSave`; its module loads when it first opens (or with the
// editor's later parts).
export function BoundServerDialog({
  openState,
  t,
  store = ServerStore.getInstance(),
  onSave = undefined,
  DialogComponent = undefined,
}) {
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

BoundServerDialog.propTypes = {
  openState: PropTypes.shape({ get: PropTypes.func.isRequired, set: PropTypes.func.isRequired }).isRequired,
  t: PropTypes.func.isRequired,
  store: PropTypes.instanceOf(ServerStore),
  onSave: PropTypes.func,
  DialogComponent: PropTypes.elementType,
};
