import PropTypes from 'prop-types';
import Box from '@mui/material/Box';
import Button from '@mui/material/Button';
import CircularProgress from '@mui/material/CircularProgress';
import CheckIcon from '@mui/icons-material/Check';
import ErrorOutlineIcon from '@mui/icons-material/ErrorOutline';

const END_ICONS = { check: <CheckIcon />, error: <ErrorOutlineIcon /> };

// The row under a block form's fields: the form's own left button, then the
// submit button as `button` (from submitButtonState) describes it.
export function SubmitRow({ leftButton = null, button }) {
  return (
    <Box sx={{ display: 'flex', alignItems: 'center', pt: 1 }}>
      <Box sx={{ flex: 1 }}>{leftButton}</Box>
      <Box sx={{ position: 'relative' }}>
        <Button
          type="submit"
          variant="contained"
          color={button.color}
          disabled={button.disabled}
          endIcon={END_ICONS[button.icon] ?? null}
          sx={{ minWidth: 144 }}
          data-testid="form-submit"
        >
          {button.label}
        </Button>
        {button.inProgress && (
          <CircularProgress
            size={24}
            sx={{ position: 'absolute', top: '50%', left: '50%', mt: '-12px', ml: '-12px' }}
          />
        )}
      </Box>
    </Box>
  );
}

SubmitRow.propTypes = {
  leftButton: PropTypes.node,
  button: PropTypes.shape({
    color: PropTypes.string,
    disabled: PropTypes.bool,
    icon: PropTypes.string,
    label: PropTypes.node,
    inProgress: PropTypes.bool,
  }).isRequired,
};
