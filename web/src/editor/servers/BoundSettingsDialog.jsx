import PropTypes from 'prop-types';
import { SettingsDialog } from '../app/laterParts.js';
import { WhenWanted } from '../app/lazyPart.jsx';
import { ServerStore } from './ServerStore.js';
import { useOpenFlag } from './openState.js';
import { settingsDialogPropTypes } from './settingsDialogProps.js';
import { useStoredHostsSync } from './useHostsSync.js';

// The Settings dialog drawn while its open flag `openState` (from
// useSettingsDialog) is set; it takes the SettingsDialog props other than
// open and onClose. It is to be mounted for the editor's whole life: it keeps
// the native allowed hosts equal to the stored servers' hosts. The dialog's
// module loads when it first opens (or with the editor's later parts).
export function BoundSettingsDialog({ openState, store = ServerStore.getInstance(), ...props }) {
  const open = useOpenFlag(openState);
  useStoredHostsSync(store);
  return (
    <WhenWanted
      part={SettingsDialog}
      wanted={open}
      {...props}
      store={store}
      open={open}
      onClose={() => openState.set(false)}
    />
  );
}

BoundSettingsDialog.propTypes = {
  openState: PropTypes.shape({ get: PropTypes.func.isRequired, set: PropTypes.func.isRequired }).isRequired,
  ...settingsDialogPropTypes,
};
