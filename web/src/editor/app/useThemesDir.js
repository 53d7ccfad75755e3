import { useEffect, useState } from 'react';
import { log } from '../../shared/log.js';

// The per-user theme folder, asked once; the empty text until known.
export function useThemesDir(getThemesDir) {
  const [themesDir, setThemesDir] = useState('');
  useEffect(() => {
    let cancelled = false;
    getThemesDir()
      .then((dir) => {
        if (!cancelled && dir) setThemesDir(dir);
      })
      .catch((error) => log.error('Failed to get themes directory:', error));
    return () => {
      cancelled = true;
    };
  }, [getThemesDir]);
  return themesDir;
}
