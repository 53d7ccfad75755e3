import { useSyncExternalStore } from 'react';
import PropTypes from 'prop-types';
import Alert from '@mui/material/Alert';
import Link from '@mui/material/Link';
import Slide from '@mui/material/Slide';
import MuiSnackbar from '@mui/material/Snackbar';
import { openLink } from './openLink.js';
import { useWantedOnce } from '../hooks/useWantedOnce.js';

function SlideUp(props) {
  return <Slide {...props} direction="up" />;
}

// The notice bar at the bottom centre: a filled alert of the notice's
// severity, with its link when it has one. A click elsewhere leaves it open.
// Nothing is drawn before the first notice; from then on the bar is, so that
// it slides away as it closes.
export function NoticeBar({ state, opener = undefined }) {
  const notice = useSyncExternalStore(state.subscribe, state.get, state.get);
  const drawn = useWantedOnce(notice.open);
  if (!drawn) return null;
  const onClose = (_event, reason) => {
    if (reason !== 'clickaway') state.close();
  };
  return (
    <MuiSnackbar
      open={notice.open}
      autoHideDuration={notice.duration}
      onClose={onClose}
      anchorOrigin={{ vertical: 'bottom', horizontal: 'center' }}
      TransitionComponent={SlideUp}
      TransitionProps={{ onExited: state.clear }}
    >
      <Alert
        variant="filled"
        elevation={6}
        severity={notice.severity}
        onClose={() => state.close()}
        data-testid="notice"
        sx={{ width: '100%', color: '#fff', ...(notice.severity === 'error' ? { bgcolor: 'error.main' } : {}) }}
      >
        {notice.message}
        {notice.linkText && notice.linkUrl ? (
          <Link
            href={notice.linkUrl}
            onClick={openLink(notice.linkUrl, opener, (text) =>
              state.show(text, { severity: 'error', duration: 6000 }),
            )}
            color="inherit"
            underline="always"
            sx={{ ml: '10px' }}
          >
            {notice.linkText}
          </Link>
        ) : null}
      </Alert>
    </MuiSnackbar>
  );
}

NoticeBar.propTypes = {
  state: PropTypes.shape({
    get: PropTypes.func.isRequired,
    subscribe: PropTypes.func.isRequired,
    close: PropTypes.func.isRequired,
    clear: PropTypes.func.isRequired,
  }).isRequired,
  opener: PropTypes.object,
};
