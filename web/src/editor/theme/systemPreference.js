export const DARK_SCHEME_QUERY = '(prefers-color-scheme: dark)';

function defaultMatchMedia() {
  return typeof window !== 'undefined' && typeof window.matchMedia === 'function'
    ? window.matchMedia.bind(window)
    : undefined;
}

// Whether the operating system prefers a dark colour scheme; false where the
// preference cannot be asked.
export function systemPrefersDark(matchMedia = defaultMatchMedia()) {
  return Boolean(matchMedia?.(DARK_SCHEME_QUERY)?.matches);
}

// Calls `onChange(prefersDark)` on every change of the preference; returns
// the function that stops watching.
export function watchSystemPreference(onChange, matchMedia = defaultMatchMedia()) {
  const query = matchMedia?.(DARK_SCHEME_QUERY);
  if (!query?.addEventListener) return () => {};
  const listener = (event) => onChange(Boolean(event.matches));
  query.addEventListener('change', listener);
  return () => query.removeEventListener('change', listener);
}
