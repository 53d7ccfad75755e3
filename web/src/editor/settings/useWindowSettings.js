import { useEffect, useState } from 'react';
import { openWindowSettings } from './openSettings.js';

// Opens the settings store once; null until it is open. A store that is
// damaged or cannot be opened still gives settings (the defaults) with a
// notice for the user.
export function useWindowSettings(loadStore, limits, t) {
  const [settings, setSettings] = useState(null);
  useEffect(() => {
    let cancelled = false;
    openWindowSettings(loadStore, limits, t).then((opened) => {
      if (!cancelled) setSettings(opened);
    });
    return () => {
      cancelled = true;
    };
  }, [loadStore, limits, t]);
  return settings;
}
