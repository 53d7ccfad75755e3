import Box from '@mui/material/Box';
import CircularProgress from '@mui/material/CircularProgress';

// A circular progress indicator centred over the code editor's area.
export function LoadingIndicator() {
  return (
    <Box sx={{ position: 'absolute', inset: 0, display: 'flex', alignItems: 'center', justifyContent: 'center' }}>
      <CircularProgress data-testid="code-editor-loading" />
    </Box>
  );
}
