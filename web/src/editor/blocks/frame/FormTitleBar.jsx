import PropTypes from 'prop-types';
import Grid from '@mui/material/Grid2';
import IconButton from '@mui/material/IconButton';
import Tooltip from '@mui/material/Tooltip';
import Typography from '@mui/material/Typography';
import CloseIcon from '@mui/icons-material/Close';

const titleBarSx = (theme) => ({
  position: 'sticky',
  top: 0,
  zIndex: 1100,
  px: 1,
  py: 0.5,
  backgroundColor: theme.palette.background.paper,
  ...(theme.palette.mode === 'dark' && {
    borderBottom: `1px solid ${theme.palette.divider}`,
    boxShadow: theme.shadows[2],
  }),
});

// The bar at the top of a sidebar form: its title and a close button. It
// stays at the top of the sidebar while the form scrolls.
export function FormTitleBar({ t, title = '', onClose, closeTestId = 'form-close' }) {
  return (
    <Grid container alignItems="center" sx={titleBarSx} data-form-title-bar="">
      <Grid size={8}>
        <Typography sx={{ fontSize: 16, fontWeight: 'bold' }}>{title}</Typography>
      </Grid>
      <Grid size={4} sx={{ display: 'flex', justifyContent: 'flex-end' }}>
        <Tooltip title={t('common.close', 'Close')}>
          <IconButton aria-label={t('common.close', 'Close')} onClick={onClose} data-testid={closeTestId}>
            <CloseIcon />
          </IconButton>
        </Tooltip>
      </Grid>
    </Grid>
  );
}

FormTitleBar.propTypes = {
  t: PropTypes.func.isRequired,
  title: PropTypes.node,
  onClose: PropTypes.func.isRequired,
  closeTestId: PropTypes.string,
};
