import PropTypes from 'prop-types';
import Box from '@mui/material/Box';
import Card from '@mui/material/Card';
import IconButton from '@mui/material/IconButton';
import Tooltip from '@mui/material/Tooltip';
import Typography from '@mui/material/Typography';
import CloseIcon from '@mui/icons-material/Close';

// The outlined card of the name and step editors: a header with a title and
// a Close button, then the editor.
export function EditorCard({ t, title, onClose, testId, children }) {
  return (
    <Card variant="outlined" sx={{ p: 1 }} data-testid={testId}>
      <Box sx={{ display: 'flex', alignItems: 'center', justifyContent: 'space-between', mb: 1 }}>
        <Typography sx={{ fontWeight: 'bold' }}>{title}</Typography>
        <Tooltip title={t('common.close', 'Close')}>
          <IconButton
            size="small"
            aria-label={t('common.close', 'Close')}
            onClick={onClose}
            data-testid={`${testId}-close`}
          >
            <CloseIcon fontSize="small" />
          </IconButton>
        </Tooltip>
      </Box>
      {children}
    </Card>
  );
}

EditorCard.propTypes = {
  t: PropTypes.func.isRequired,
  title: PropTypes.node,
  onClose: PropTypes.func.isRequired,
  testId: PropTypes.string.isRequired,
  children: PropTypes.node,
};
