import { useState } from 'react';
import PropTypes from 'prop-types';
import { SettingsDialog } from '../app/laterParts.js';
import { WhenWanted } from '../app/lazyPart.jsx';
import { ServerStore } from './ServerStore.js';
import { createOpenState, useOpenFlag } from './openState.js';
import { useStoredHostsSync } from './useHostsSync.js';

// The Settings dialog bound to its open flag: {openSettings, SettingsDialog}.
// The component takes the SettingsDialog props other than open and onClose,
// and is to be mounted for the editor's whole life: it keeps the native
// allowed hosts equal to the stored servers' hosts. The dialog's module loads
// when it first opens (or with the editor's later parts).
export function useSettingsDialog() {
  const [openState] = useState(createOpenState);
  const [BoundSettingsDialog] = useState(() => {
    function BoundSettings({ store = ServerStore.getInstance(), ...props }) {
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
    BoundSettings.propTypes = {
      t: PropTypes.func.isRequired,
      setTheme: PropTypes.func.isRequired,
      userTheme: PropTypes.oneOf(['dark', 'light', 'system']),
      openConfirm: PropTypes.func.isRequired,
      DialogComponent: PropTypes.elementType,
      store: PropTypes.instanceOf(ServerStore),
    };
    return BoundSettings;
  });
  return { openSettings: () => openState.set(true), SettingsDialog: BoundSettingsDialog };
}
