import { useRef } from 'react';
import PropTypes from 'prop-types';
import Draggable from 'react-draggable';
import Paper from '@mui/material/Paper';

// Dragging that starts in these parts of a dialog does nothing unless the
// whole dialog is draggable.
export const UNDRAGGABLE_PARTS = '[class*="MuiDialogContent-root"], [class*="MuiDialogActions-root"]';

// A dialog's paper that the user can move: by the element matching `handle`,
// or from anywhere when no handle is given.
/** @param {import('@mui/material/Paper').PaperProps & {handle?: string, cancel?: string}} props */
export function DraggablePaper({ handle, cancel, ...props }) {
  const nodeRef = useRef(null);
  return (
    <Draggable nodeRef={nodeRef} handle={handle} cancel={cancel}>
      <Paper {...props} ref={nodeRef} />
    </Draggable>
  );
}

DraggablePaper.propTypes = {
  handle: PropTypes.string,
  cancel: PropTypes.string,
};
