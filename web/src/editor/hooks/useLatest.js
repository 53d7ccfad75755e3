import { useLayoutEffect, useRef } from 'react';

// A ref holding `value` as of the last committed drawing, for functions of
// fixed identity (listeners, timers, callbacks handed to stores) that run
// after drawing and must see the newest props. The ref is written once the
// drawing is committed, never while drawing, so a drawing React throws away
// leaves it alone.
export function useLatest(value) {
  const ref = useRef(value);
  useLayoutEffect(() => {
    ref.current = value;
  });
  return ref;
}
