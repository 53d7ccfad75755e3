import { useCallback, useEffect, useRef, useState } from 'react';

// Whether the sidebar is open. openSidebar and closeSidebar take an optional
// function that runs once the change has been drawn.
export function useSidebar() {
  const [state, setState] = useState({ open: false, turn: 0 });
  const pending = useRef([]);

  const change = useCallback((open, after) => {
    if (typeof after === 'function') pending.current.push(after);
    setState((s) => ({ open, turn: s.turn + 1 }));
  }, []);
  const openSidebar = useCallback((after) => change(true, after), [change]);
  const closeSidebar = useCallback((after) => change(false, after), [change]);

  useEffect(() => {
    const due = pending.current;
    pending.current = [];
    for (const after of due) after();
  }, [state.turn]);

  return { sidebarOpen: state.open, openSidebar, closeSidebar };
}
