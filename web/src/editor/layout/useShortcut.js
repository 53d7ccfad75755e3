import { useEffect } from 'react';
import { useLatest } from '../hooks/useLatest.js';

// Whether a key press is Ctrl (without Alt, Shift or Meta) with `key`.
export function isCtrlShortcut(event, key) {
  return Boolean(
    event.ctrlKey && !event.altKey && !event.shiftKey && !event.metaKey && String(event.key).toLowerCase() === key,
  );
}

// Runs `run` when Ctrl+`key` is pressed anywhere in the editor window.
export function useCtrlShortcut(key, run) {
  const latest = useLatest(run);
  useEffect(() => {
    const onKeyDown = (event) => {
      if (!isCtrlShortcut(event, key) || event.repeat) return;
      event.preventDefault();
      latest.current?.();
    };
    window.addEventListener('keydown', onKeyDown);
    return () => window.removeEventListener('keydown', onKeyDown);
  }, [key, latest]);
}
