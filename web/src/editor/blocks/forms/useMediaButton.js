import { useState } from 'react';
import { baseName } from '../../paths/paths.js';
import { useMissingFile } from './useMissingFile.js';

// The file button of a media form: its caption and not-found mark, and the
// choose and clear steps. `storedPath` (edit mode only) is checked once.
export function useMediaButton({ storedCaption, placeholder, storedPath, fileExists }) {
  const [caption, setCaption] = useState(storedCaption || placeholder);
  const [notFound, setNotFound] = useMissingFile(storedPath, fileExists);

  // browse() -> path or false; apply(name, path) sets the form's fields.
  const choose = async (browse, apply, onError) => {
    try {
      const path = await browse();
      if (!path) return;
      const name = baseName(path);
      apply(name, path);
      setCaption(name);
      setNotFound(false);
    } catch (error) {
      onError(error);
      setCaption(placeholder);
      setNotFound(true);
    }
  };

  const clear = (apply) => {
    apply(placeholder, '');
    setCaption(placeholder);
    setNotFound(false);
  };

  return { caption, notFound, choose, clear };
}
