import { useEffect } from 'react';
import { useServersAtStart } from './useServersAtStart.js';

// What the editor tells the user once at start: that no map server is
// available to embed maps, and that the settings store was damaged or could
// not be opened (windowSettings.notice). notices: {notify, notifyError}.
export function useStartupNotices({ t, notices, windowSettings }) {
  useServersAtStart(t, notices.notifyError);
  const settingsNotice = windowSettings.notice;
  const { notify } = notices;
  useEffect(() => {
    if (settingsNotice) notify(settingsNotice.message, settingsNotice);
  }, [settingsNotice, notify]);
}
