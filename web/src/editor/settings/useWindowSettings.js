import { useEffect, useState } from 'react';
import { SETTINGS_STORE, createWindowSettings } from './windowSettings.js';

// Opens the settings store once; null until it is open (and for good when it
// cannot be opened: the editor then stays on its loading bar).
export function useWindowSettings(loadStore, limits) {
  const [settings, setSettings] = useState(null);
  useEffect(() => {
    let cancelled = false;
    Promise.resolve()
      .then(() => loadStore(SETTINGS_STORE))
      .then((store) => {
        if (!cancelled) setSettings(createWindowSettings(store, limits));
      })
      .catch((error) => console.error('Failed to open the settings store:', error));
    return () => {
      cancelled = true;
    };
  }, [loadStore, limits]);
  return settings;
}
