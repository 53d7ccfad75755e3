import { useEffect, useRef } from 'react';
import PropTypes from 'prop-types';
import { dragWidth, evenSplitWidth, releasedWidth } from './splitWidths.js';
import { useLatest } from '../hooks/useLatest.js';

const OVERLAY_STYLE = 'position:fixed;inset:0;z-index:5001;cursor:col-resize;background:transparent;';

function useClientWidth() {
  const width = useRef(document.documentElement.clientWidth);
  useEffect(() => {
    const follow = () => {
      width.current = document.documentElement.clientWidth;
    };
    window.addEventListener('resize', follow);
    return () => window.removeEventListener('resize', follow);
  }, []);
  return width;
}

// The bar between the code editor (paneRef) and the preview. It sets the
// pane's flex basis while dragged and reports the width at the release.
export function Resizer({ paneRef, min, width, getSplit, onResize }) {
  const barRef = useRef(null);
  const clientWidth = useClientWidth();
  const drag = useRef(null);
  const onResizeRef = useLatest(onResize);

  // Shown: the stored width, never below the minimum.
  useEffect(() => {
    let live = true;
    Promise.resolve(getSplit()).then((stored) => {
      const pane = paneRef.current;
      if (!live || !pane || typeof stored !== 'number') return;
      if (`${stored}px` !== pane.style.flexBasis) pane.style.flexBasis = `${Math.max(stored, min)}px`;
    });
    return () => {
      live = false;
    };
  }, [getSplit, paneRef, min]);

  useEffect(() => () => drag.current?.end(false), []);

  const start = (event) => {
    if (event.button !== undefined && event.button !== 0) return;
    event.preventDefault();
    const pane = paneRef.current;
    const bar = barRef.current;
    const body = document.body;
    const saved = {
      cursor: body.style.cursor,
      pointerEvents: pane?.style.pointerEvents,
      userSelect: pane?.style.userSelect,
    };
    let overlay = null;
    if (event.detail < 2) {
      overlay = document.createElement('div');
      overlay.setAttribute('data-resize-overlay', '');
      overlay.style.cssText = OVERLAY_STYLE;
      body.appendChild(overlay);
    }
    body.style.cursor = 'col-resize';
    if (pane) {
      pane.style.pointerEvents = 'none';
      pane.style.userSelect = 'none';
    }
    bar?.classList.add('wide');
    let last = pane ? parseFloat(pane.style.flexBasis) : NaN;
    let x = Number.isFinite(last) ? last : min;

    const move = (e) => {
      x = e.clientX;
      const next = dragWidth(x, last, min);
      if (next !== null && pane) {
        pane.style.flexBasis = `${next}px`;
        last = next;
      }
    };
    const end = (report) => {
      document.removeEventListener('mousemove', move);
      document.removeEventListener('mouseup', release);
      document.documentElement.removeEventListener('mouseleave', leave);
      overlay?.remove();
      body.style.cursor = saved.cursor;
      if (pane) {
        pane.style.pointerEvents = saved.pointerEvents ?? '';
        pane.style.userSelect = saved.userSelect ?? '';
      }
      bar?.classList.remove('wide');
      drag.current = null;
      if (report) onResizeRef.current(releasedWidth(x, min));
    };
    const release = () => end(true);
    const leave = () => end(false);
    document.addEventListener('mousemove', move);
    document.addEventListener('mouseup', release);
    document.documentElement.addEventListener('mouseleave', leave);
    drag.current = { end };
  };

  const evenOut = () => {
    const next = evenSplitWidth(clientWidth.current, width, min);
    if (paneRef.current) paneRef.current.style.flexBasis = `${next}px`;
    onResizeRef.current(next);
  };

  return <div id="resizer" ref={barRef} style={{ width: `${width}px` }} onMouseDown={start} onDoubleClick={evenOut} />;
}

Resizer.propTypes = {
  paneRef: PropTypes.shape({ current: PropTypes.object }).isRequired,
  min: PropTypes.number.isRequired,
  width: PropTypes.number.isRequired,
  getSplit: PropTypes.func.isRequired,
  onResize: PropTypes.func.isRequired,
};
