import { useState } from 'react';
import { SettingsDialog } from './SettingsDialog.jsx';
import { createOpenState, useOpenFlag } from './openState.js';

// The Settings dialog bound to its open flag: {openSettings, SettingsDialog}.
// The component takes the SettingsDialog props other than open and onClose,
// and is to be mounted for the editor's whole life.
export function useSettingsDialog() {
  const [openState] = useState(createOpenState);
  const [BoundSettingsDialog] = useState(() => {
    function BoundSettings(props) {
      const open = useOpenFlag(openState);
      return <SettingsDialog {...props} open={open} onClose={() => openState.set(false)} />;
    }
    // eslint-disable-next-line no-unused-vars
    const { open, onClose, ...boundPropTypes } = SettingsDialog.propTypes;
    BoundSettings.propTypes = boundPropTypes;
    return BoundSettings;
  });
  return { openSettings: () => openState.set(true), SettingsDialog: BoundSettingsDialog };
}
