import { useId } from 'react';
import PropTypes from 'prop-types';
import Dialog from '@mui/material/Dialog';
import DialogActions from '@mui/material/DialogActions';
import DialogContent from '@mui/material/DialogContent';
import DialogTitle from '@mui/material/DialogTitle';

// A plain dialog with the props the settings dialogs use: title, content and
// an action row. The editor's draggable dialog takes the same props and can
// be handed in in its place.
/**
 * @param {{title: import('react').ReactNode, open: boolean, onClose: (event: object, reason: string) => void,
 *   actions?: import('react').ReactNode, children?: import('react').ReactNode, fullWidth?: boolean,
 *   maxWidth?: import('@mui/material/Dialog').DialogProps['maxWidth'], t?: Function}} props
 */
export function DialogFrame({ title, open, onClose, actions, children, fullWidth = true, maxWidth = 'sm' }) {
  const titleId = `dialog-title${useId().replaceAll(':', '-')}`;
  return (
    <Dialog open={open} onClose={onClose} fullWidth={fullWidth} maxWidth={maxWidth} aria-labelledby={titleId}>
      <DialogTitle id={titleId}>{title}</DialogTitle>
      <DialogContent>{children}</DialogContent>
      {actions ? <DialogActions>{actions}</DialogActions> : null}
    </Dialog>
  );
}

DialogFrame.propTypes = {
  title: PropTypes.node.isRequired,
  open: PropTypes.bool.isRequired,
  onClose: PropTypes.func,
  actions: PropTypes.node,
  children: PropTypes.node,
  fullWidth: PropTypes.bool,
  maxWidth: PropTypes.oneOf(['xs', 'sm', 'md', 'lg', 'xl', false]),
};
