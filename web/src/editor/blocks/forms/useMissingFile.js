import { useEffect, useState } from 'react';

// The not-found mark of a media button: checked once for `path` (when given)
// through `fileExists`; a failed check counts as missing.
/**
 * @param {string} [path]
 * @param {(path: string) => boolean | Promise<boolean>} [fileExists]
 * @returns {[boolean, (notFound: boolean) => void]}
 */
export function useMissingFile(path, fileExists) {
  const [notFound, setNotFound] = useState(false);
  useEffect(() => {
    if (!path || !fileExists) return undefined;
    let current = true;
    Promise.resolve()
      .then(() => fileExists(path))
      .then(
        (exists) => current && !exists && setNotFound(true),
        () => current && setNotFound(true),
      );
    return () => {
      current = false;
    };
  }, [path, fileExists]);
  return [notFound, setNotFound];
}
