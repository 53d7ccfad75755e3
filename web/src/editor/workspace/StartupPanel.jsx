import PropTypes from 'prop-types';
import Box from '@mui/material/Box';
import List from '@mui/material/List';
import ListItem from '@mui/material/ListItem';
import ListItemIcon from '@mui/material/ListItemIcon';
import ListItemText from '@mui/material/ListItemText';
import Typography from '@mui/material/Typography';
import CheckCircleIcon from '@mui/icons-material/CheckCircle';
import HourglassEmptyIcon from '@mui/icons-material/HourglassEmpty';

// The editor's start-up steps and the page it holds, each step ticked once
// it is done.
export function StartupPanel({ t, steps, page }) {
  return (
    <Box id="startup-panel" sx={{ p: 2, flex: 1, overflow: 'auto' }}>
      <Typography variant="h6" component="h1">
        {t('startup.title', 'Starting the editor')}
      </Typography>
      <List dense>
        {steps.map((step) => (
          <ListItem key={step.id} data-step={step.id} data-done={step.done ? 'true' : 'false'}>
            <ListItemIcon>
              {step.done ? <CheckCircleIcon color="success" /> : <HourglassEmptyIcon color="disabled" />}
            </ListItemIcon>
            <ListItemText primary={step.label} secondary={step.detail} />
          </ListItem>
        ))}
      </List>
      <Typography variant="subtitle1" component="h2">
        {t('startup.page.heading', 'Page')}
      </Typography>
      <List dense id="startup-page">
        {page.map((row) => (
          <ListItem key={row.id} data-page={row.id}>
            <ListItemText primary={row.label} secondary={row.value} />
          </ListItem>
        ))}
      </List>
    </Box>
  );
}

StartupPanel.propTypes = {
  t: PropTypes.func.isRequired,
  steps: PropTypes.arrayOf(
    PropTypes.shape({
      id: PropTypes.string.isRequired,
      label: PropTypes.string.isRequired,
      detail: PropTypes.string,
      done: PropTypes.bool.isRequired,
    }),
  ).isRequired,
  page: PropTypes.arrayOf(
    PropTypes.shape({
      id: PropTypes.string.isRequired,
      label: PropTypes.string.isRequired,
      value: PropTypes.string.isRequired,
    }),
  ).isRequired,
};
