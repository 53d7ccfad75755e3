import PropTypes from 'prop-types';
import Box from '@mui/material/Box';
import Typography from '@mui/material/Typography';
import { useEditorStatus } from './EditorProvider.jsx';

// One line at the bottom of the editor: the document model's last word.
export function StatusBar({ height = 24 }) {
  const { status } = useEditorStatus();
  return (
    <Box
      id="status-bar"
      role="status"
      data-error={status.error ? 'true' : 'false'}
      sx={{
        height,
        px: 1,
        display: 'flex',
        alignItems: 'center',
        borderTop: 1,
        borderColor: 'divider',
        bgcolor: status.error ? 'error.main' : 'background.paper',
        color: status.error ? 'error.contrastText' : 'text.secondary',
      }}
    >
      <Typography variant="caption" noWrap>
        {status.message}
      </Typography>
    </Box>
  );
}

StatusBar.propTypes = {
  height: PropTypes.number,
};
