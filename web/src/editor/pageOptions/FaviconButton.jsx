import PropTypes from 'prop-types';
import Box from '@mui/material/Box';
import Button from '@mui/material/Button';
import ClearIcon from '@mui/icons-material/Clear';
import { baseName } from '../paths/paths.js';

// The page-icon button used until the block forms' file button is handed in:
// the caption's file name, and a clear button while a file is chosen.
export function FaviconButton({ caption, onClick, allowClear = false, onClear = () => {}, chosen = false, t }) {
  return (
    <Box sx={{ display: 'flex' }}>
      <Button fullWidth variant={chosen ? 'contained' : 'outlined'} onClick={onClick} data-testid="select-file" sx={{ minWidth: 0 }}>
        <Box component="span" sx={{ overflow: 'hidden', textOverflow: 'ellipsis', whiteSpace: 'nowrap' }}>
          {baseName(caption)}
        </Box>
      </Button>
      {chosen && allowClear ? (
        <Button
          variant="outlined"
          onClick={onClear}
          aria-label={t('common.clear', 'Clear')}
          data-testid="select-file-clear"
          sx={{ width: 48, minWidth: 48, ml: 1 }}
        >
          <ClearIcon />
        </Button>
      ) : null}
    </Box>
  );
}

FaviconButton.propTypes = {
  caption: PropTypes.string.isRequired,
  onClick: PropTypes.func.isRequired,
  allowClear: PropTypes.bool,
  onClear: PropTypes.func,
  chosen: PropTypes.bool,
  t: PropTypes.func.isRequired,
};
