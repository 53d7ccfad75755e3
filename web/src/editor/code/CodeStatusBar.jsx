import PropTypes from 'prop-types';
import Box from '@mui/material/Box';
import Typography from '@mui/material/Typography';
import { cursorText, firstLine } from './statusLine.js';

// The line under the source editor: the editor status on the left, the
// cursor position on the right.
export function CodeStatusBar({ status, position, height }) {
  return (
    <Box
      id="statusbar"
      role="status"
      data-error={status.error ? 'true' : 'false'}
      sx={{
        height,
        display: 'flex',
        flexDirection: 'row',
        justifyContent: 'space-between',
        alignItems: 'center',
        pt: '2.4px',
        pl: '8px',
        boxSizing: 'border-box',
        color: '#fff',
        bgcolor: status.error ? 'error.dark' : 'primary.main',
      }}
    >
      <Typography variant="caption" noWrap sx={{ flex: '1 1 auto', minWidth: 0 }} data-testid="status-message">
        {firstLine(status.message)}
      </Typography>
      <Typography variant="caption" noWrap sx={{ flexShrink: 0, pr: '8px' }} data-testid="cursor-position">
        {cursorText(position)}
      </Typography>
    </Box>
  );
}

CodeStatusBar.propTypes = {
  status: PropTypes.shape({ message: PropTypes.string, error: PropTypes.bool }).isRequired,
  position: PropTypes.shape({ line: PropTypes.number, column: PropTypes.number }).isRequired,
  height: PropTypes.string.isRequired,
};
