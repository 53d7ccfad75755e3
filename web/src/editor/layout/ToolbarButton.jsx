import PropTypes from 'prop-types';
import IconButton from '@mui/material/IconButton';
import Tooltip from '@mui/material/Tooltip';
import { TOOLBAR_ICON_COLOUR } from './toolbarStyle.js';

// A small icon button of the toolbar with its text as a tooltip below it
// (none while disabled).
export function ToolbarButton({ id, label, icon, onClick, disabled = false, highlighted = false, last = false }) {
  const button = (
    <IconButton
      id={id}
      size="small"
      aria-label={label}
      aria-pressed={highlighted ? 'true' : undefined}
      disabled={disabled}
      onClick={onClick}
      sx={{
        color: TOOLBAR_ICON_COLOUR,
        mr: last ? 0 : '8px',
        ...(highlighted ? { bgcolor: 'action.selected' } : {}),
        '&.Mui-disabled': { color: TOOLBAR_ICON_COLOUR, opacity: 0.4, cursor: 'not-allowed', pointerEvents: 'auto' },
        '&.Mui-disabled:hover': { bgcolor: 'transparent' },
      }}
    >
      {icon}
    </IconButton>
  );
  if (disabled) return button;
  return (
    <Tooltip title={label} placement="bottom">
      {button}
    </Tooltip>
  );
}

ToolbarButton.propTypes = {
  id: PropTypes.string,
  label: PropTypes.string.isRequired,
  icon: PropTypes.node.isRequired,
  onClick: PropTypes.func,
  disabled: PropTypes.bool,
  highlighted: PropTypes.bool,
  last: PropTypes.bool,
};
