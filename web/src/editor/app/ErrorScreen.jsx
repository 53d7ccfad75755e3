import PropTypes from 'prop-types';
import Box from '@mui/material/Box';
import Button from '@mui/material/Button';
import Paper from '@mui/material/Paper';
import Typography from '@mui/material/Typography';
import ErrorIcon from '@mui/icons-material/Error';

// Shown in place of the editor after a component has failed to render.
export function ErrorScreen({ t, onReload }) {
  return (
    <Box
      sx={{
        minHeight: '100vh',
        display: 'flex',
        alignItems: 'center',
        justifyContent: 'center',
        bgcolor: 'background.default',
      }}
    >
      <Paper elevation={3} sx={{ p: '32px', maxWidth: 500, textAlign: 'center' }}>
        <ErrorIcon color="error" sx={{ fontSize: 48 }} />
        <Typography variant="h5" component="h1" gutterBottom>
          {t('error.critical.title', 'Application Error')}
        </Typography>
        <Typography variant="body1" color="text.secondary" paragraph>
          {t('error.critical.message', 'Folvaren has encountered a critical error and cannot continue.')}
        </Typography>
        <Button variant="contained" onClick={onReload}>
          {t('error.critical.reload', 'Reload Application')}
        </Button>
      </Paper>
    </Box>
  );
}

ErrorScreen.propTypes = {
  t: PropTypes.func.isRequired,
  onReload: PropTypes.func.isRequired,
};
