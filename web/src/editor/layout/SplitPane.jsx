import { useEffect, useMemo, useRef, useState } from 'react';
import PropTypes from 'prop-types';
import { useTheme } from '@mui/material/styles';
import debounce from 'lodash.debounce';
import { Resizer } from './Resizer.jsx';

export const SPLIT_STORE_DELAY = 300;

// Inline, so that it wins over the style sheet's rules for #editor.
const CLOSED = Object.freeze({ display: 'none', width: 0 });

// Fades the code editor's content in a moment after the pane opens.
function useFadeIn(open) {
  const [visible, setVisible] = useState(false);
  useEffect(() => {
    if (!open) {
      setVisible(false);
      return undefined;
    }
    const timer = setTimeout(() => setVisible(true), 100);
    return () => clearTimeout(timer);
  }, [open]);
  return visible;
}

// The code editor (left, while open) and the preview (right) with the
// resize bar between them, plain elements styled by main.css. Widths
// reported by the bar are stored through windowSettings.setSplit, the last of
// a burst only; the bar sets the editor's width on the element itself, over
// the style sheet's.
export function SplitPane({ editorOpen, left = null, right, height, shift, minWidth, barWidth, windowSettings }) {
  const paneRef = useRef(null);
  const faded = useFadeIn(editorOpen);
  const storeSplit = useMemo(
    () => debounce((width) => windowSettings.setSplit(width), SPLIT_STORE_DELAY),
    [windowSettings],
  );
  useEffect(() => () => storeSplit.flush(), [storeSplit]);
  const { palette } = useTheme();
  const paneStyle = {
    height,
    marginLeft: `${shift}px`,
    '--pane-background': palette.background.paper,
    '--editor-width': `${minWidth}px`,
  };

  return (
    <div className="split-pane" style={/** @type {import('react').CSSProperties} */ (paneStyle)}>
      <div id="editor" ref={paneRef} data-open={editorOpen ? 'true' : 'false'} style={editorOpen ? undefined : CLOSED}>
        <div className="editor-content" style={{ opacity: faded ? 1 : 0 }}>
          {left}
        </div>
      </div>
      {editorOpen ? (
        <Resizer
          paneRef={paneRef}
          min={minWidth}
          width={barWidth}
          getSplit={windowSettings.getSplit}
          onResize={storeSplit}
        />
      ) : null}
      {right}
    </div>
  );
}

SplitPane.propTypes = {
  editorOpen: PropTypes.bool.isRequired,
  left: PropTypes.node,
  right: PropTypes.node.isRequired,
  height: PropTypes.string.isRequired,
  shift: PropTypes.number.isRequired,
  minWidth: PropTypes.number.isRequired,
  barWidth: PropTypes.number.isRequired,
  windowSettings: PropTypes.shape({ getSplit: PropTypes.func.isRequired, setSplit: PropTypes.func.isRequired })
    .isRequired,
};
