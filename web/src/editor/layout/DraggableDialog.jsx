import { useId } from 'react';
import PropTypes from 'prop-types';
import Button from '@mui/material/Button';
import Dialog from '@mui/material/Dialog';
import DialogActions from '@mui/material/DialogActions';
import DialogContent from '@mui/material/DialogContent';
import DialogTitle from '@mui/material/DialogTitle';
import IconButton from '@mui/material/IconButton';
import Tooltip from '@mui/material/Tooltip';
import CloseIcon from '@mui/icons-material/Close';
import { DraggablePaper, UNDRAGGABLE_PARTS } from './DraggablePaper.jsx';
import { suppressContextMenu } from './contextMenu.js';

const COMPACT = {
  content: { padding: '8px' },
  actions: { padding: '0 8px 8px 8px' },
  title: { paddingTop: '14px' },
};

const identity = (_key, text) => text;

// A dialog moved by its title bar (or from anywhere when fullyDraggable).
// onClose gets (event, reason) as the dialog reports them; the close button
// reports "closeButton".
/**
 * @typedef {object} DraggableDialogProps
 * @property {import('react').ReactNode} title
 * @property {import('react').ReactNode} [children]
 * @property {boolean} open
 * @property {(event: object, reason: string) => void} [onClose]
 * @property {() => void} [onSave]
 * @property {import('react').ReactNode} [saveLabel]
 * @property {string} [closeLabel]
 * @property {boolean} [closeIcon]
 * @property {boolean} [compact]
 * @property {import('react').ReactNode} [actions]
 * @property {object} [actionsStyle]
 * @property {object} [contentStyle]
 * @property {boolean} [fullyDraggable]
 * @property {boolean} [fullWidth]
 * @property {import('@mui/material/Dialog').DialogProps['maxWidth']} [maxWidth]
 * @property {(key: string, fallback: string) => string} [t]
 */

/** @param {DraggableDialogProps} props */
export function DraggableDialog({
  title,
  children,
  open,
  onClose,
  onSave,
  saveLabel,
  closeLabel,
  closeIcon = false,
  compact = false,
  actions,
  actionsStyle,
  contentStyle,
  fullyDraggable = false,
  fullWidth = true,
  maxWidth = 'sm',
  t = identity,
}) {
  const titleId = `dialog-title${useId().replaceAll(':', '-')}`;
  const closeText = closeLabel ?? t('common.close', 'Close');
  const close = (event) => onClose?.(event, 'closeButton');

  let actionRow = actions;
  if (actionRow === undefined && !closeIcon && onClose) {
    actionRow = (
      <>
        <Button variant="outlined" onClick={close} autoFocus>
          {closeText}
        </Button>
        {onSave ? (
          <Button variant="outlined" onClick={onSave}>
            {saveLabel ?? t('common.save', 'Save')}
          </Button>
        ) : null}
      </>
    );
  }

  return (
    <Dialog
      open={open}
      onClose={onClose}
      fullWidth={fullWidth}
      maxWidth={maxWidth}
      aria-labelledby={titleId}
      PaperComponent={DraggablePaper}
      PaperProps={{
        handle: fullyDraggable ? undefined : `#${titleId}`,
        cancel: fullyDraggable ? undefined : UNDRAGGABLE_PARTS,
        sx: fullyDraggable ? { cursor: 'move' } : undefined,
      }}
      onContextMenu={suppressContextMenu}
    >
      <DialogTitle
        id={titleId}
        sx={{ cursor: 'move', display: 'flex', alignItems: 'center', ...(compact ? COMPACT.title : {}) }}
      >
        <span style={{ flexGrow: 1 }}>{title}</span>
        {closeIcon ? (
          <Tooltip title={closeText}>
            <IconButton size="small" aria-label={closeText} onClick={close}>
              <CloseIcon fontSize="small" />
            </IconButton>
          </Tooltip>
        ) : null}
      </DialogTitle>
      <DialogContent sx={{ ...(compact ? COMPACT.content : {}), ...contentStyle }}>{children}</DialogContent>
      {actionRow ? (
        <DialogActions sx={{ ...(compact ? COMPACT.actions : {}), ...actionsStyle }}>{actionRow}</DialogActions>
      ) : null}
    </Dialog>
  );
}

DraggableDialog.propTypes = {
  title: PropTypes.node.isRequired,
  children: PropTypes.node,
  open: PropTypes.bool.isRequired,
  onClose: PropTypes.func,
  onSave: PropTypes.func,
  saveLabel: PropTypes.node,
  closeLabel: PropTypes.node,
  closeIcon: PropTypes.bool,
  compact: PropTypes.bool,
  actions: PropTypes.node,
  actionsStyle: PropTypes.object,
  contentStyle: PropTypes.object,
  fullyDraggable: PropTypes.bool,
  fullWidth: PropTypes.bool,
  maxWidth: PropTypes.oneOf(['xs', 'sm', 'md', 'lg', 'xl', false]),
  t: PropTypes.func,
};
