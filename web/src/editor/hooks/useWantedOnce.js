import { useState } from 'react';

// Whether `wanted` has held in any drawing so far. A part drawn only from its
// first use on (a drawer, a notice bar, a dialog) stays drawn afterwards, so
// that it leaves with its closing transition.
export function useWantedOnce(wanted) {
  const [once, setOnce] = useState(Boolean(wanted));
  if (wanted && !once) setOnce(true);
  return once || Boolean(wanted);
}
