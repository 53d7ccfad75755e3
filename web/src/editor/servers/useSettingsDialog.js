import { useState } from 'react';
import { createOpenState } from './openState.js';

// The Settings dialog's open flag: {openSettings, settingsState}. The
// dialog is BoundSettingsDialog, drawn with `settingsState`.
export function useSettingsDialog() {
  const [settingsState] = useState(createOpenState);
  return { openSettings: () => settingsState.set(true), settingsState };
}
