import PropTypes from 'prop-types';
import Button from '@mui/material/Button';
import Dialog from '@mui/material/Dialog';
import DialogActions from '@mui/material/DialogActions';
import DialogContent from '@mui/material/DialogContent';
import DialogContentText from '@mui/material/DialogContentText';
import DialogTitle from '@mui/material/DialogTitle';
import { suppressContextMenu } from './contextMenu.js';

// The one question dialog: confirm ("Yes") and cancel ("No"), cancel focused
// first; the default action's button is filled. Escape and a click outside
// count as cancel.
export function ConfirmDialog({ options, onConfirm, onCancel, t }) {
  const open = Boolean(options);
  const { title = '', message = '', defaultAction = 'cancel', confirmLabel, closeLabel } = options ?? {};
  const confirmFirst = defaultAction === 'confirm';
  return (
    <Dialog
      open={open}
      onClose={onCancel}
      aria-labelledby="alert-dialog-title"
      aria-describedby="alert-dialog-description"
      onContextMenu={suppressContextMenu}
    >
      <DialogTitle id="alert-dialog-title">{title}</DialogTitle>
      <DialogContent>
        <DialogContentText id="alert-dialog-description">{message}</DialogContentText>
      </DialogContent>
      <DialogActions>
        <Button variant={confirmFirst ? 'contained' : 'outlined'} onClick={onConfirm} data-testid="confirm-yes">
          {confirmLabel ?? t('common.yes', 'Yes')}
        </Button>
        <Button variant={confirmFirst ? 'outlined' : 'contained'} onClick={onCancel} autoFocus data-testid="confirm-no">
          {closeLabel ?? t('common.no', 'No')}
        </Button>
      </DialogActions>
    </Dialog>
  );
}

export const confirmOptionsPropType = PropTypes.shape({
  title: PropTypes.node,
  message: PropTypes.node,
  defaultAction: PropTypes.oneOf(['confirm', 'cancel']),
  onConfirm: PropTypes.func,
  onCancel: PropTypes.func,
  confirmLabel: PropTypes.node,
  closeLabel: PropTypes.node,
});

ConfirmDialog.propTypes = {
  options: confirmOptionsPropType,
  onConfirm: PropTypes.func.isRequired,
  onCancel: PropTypes.func.isRequired,
  t: PropTypes.func.isRequired,
};
