import { useState } from 'react';
import PropTypes from 'prop-types';
import Badge from '@mui/material/Badge';
import Box from '@mui/material/Box';
import Card from '@mui/material/Card';
import Collapse from '@mui/material/Collapse';
import IconButton from '@mui/material/IconButton';
import Tooltip from '@mui/material/Tooltip';
import Typography from '@mui/material/Typography';
import { alpha } from '@mui/material/styles';
import DeleteIcon from '@mui/icons-material/Delete';
import EditIcon from '@mui/icons-material/Edit';
import ExpandLessIcon from '@mui/icons-material/ExpandLess';
import ExpandMoreIcon from '@mui/icons-material/ExpandMore';
import WarningAmberIcon from '@mui/icons-material/WarningAmber';

const highlightSx = (theme) => ({
  borderColor: alpha(theme.palette.success.light, 0.6),
  backgroundColor: alpha(theme.palette.success.light, 0.35),
  '&:hover': { backgroundColor: alpha(theme.palette.success.light, 0.2) },
});

function MissingIcon({ t }) {
  return (
    <Tooltip title={t('interactions.warning.trigger-not-found', 'Trigger element not in page')}>
      <WarningAmberIcon color="warning" fontSize="small" sx={{ ml: 0.5 }} data-testid="trigger-missing" />
    </Tooltip>
  );
}

MissingIcon.propTypes = { t: PropTypes.func.isRequired };

// One interaction of the list: its name with Edit, Delete and a toggle that
// opens the details (action, trigger element, type).
export function InteractionCard({ t, item, onEdit, onDelete }) {
  const [open, setOpen] = useState(false);
  const toggle = () => setOpen((value) => !value);
  const name = (
    <Typography noWrap sx={{ fontWeight: 'bold', cursor: 'pointer' }} onClick={toggle} data-testid="interaction-name">
      {item.name}
    </Typography>
  );
  return (
    <Card
      variant="outlined"
      data-interaction={item.id}
      data-highlighted={item.highlighted ? 'true' : 'false'}
      sx={[{ px: 1, py: 0.5 }, item.highlighted && highlightSx]}
    >
      <Box sx={{ display: 'flex', alignItems: 'center' }}>
        <Box sx={{ display: 'flex', alignItems: 'center', flex: 1, minWidth: 0 }}>
          {item.once ? (
            <Tooltip title={t('interactions.once.tooltip', 'Runs once')}>
              <Badge
                badgeContent="1"
                color="primary"
                onClick={toggle}
                sx={{ minWidth: 0, pr: 1.5, '& .MuiBadge-badge': { right: 2 } }}
              >
                {name}
              </Badge>
            </Tooltip>
          ) : (
            name
          )}
          {!open && item.missing && <MissingIcon t={t} />}
        </Box>
        <Tooltip title={t('common.edit', 'Edit')}>
          <IconButton size="small" aria-label={t('common.edit', 'Edit')} onClick={() => onEdit(item)}>
            <EditIcon fontSize="small" />
          </IconButton>
        </Tooltip>
        <Tooltip title={t('common.delete', 'Delete')}>
          <IconButton size="small" aria-label={t('common.delete', 'Delete')} onClick={() => onDelete(item)}>
            <DeleteIcon fontSize="small" />
          </IconButton>
        </Tooltip>
        <IconButton size="small" aria-label="details" aria-expanded={open} onClick={toggle}>
          {open ? <ExpandLessIcon fontSize="small" /> : <ExpandMoreIcon fontSize="small" />}
        </IconButton>
      </Box>
      <Collapse in={open} unmountOnExit>
        <Box sx={{ pb: 0.5 }} data-testid="interaction-details">
          <Typography variant="caption" component="div">
            {t('interactions.action', 'Action')}: {item.actionName}
          </Typography>
          <Typography variant="caption" component="div" sx={{ display: 'flex', alignItems: 'center' }}>
            {t('interactions.trigger', 'Trigger')}: {item.element}
            {item.missing && <MissingIcon t={t} />}
          </Typography>
          <Typography variant="caption" component="div">
            {t('interactions.type', 'Type')}: {item.type}
          </Typography>
        </Box>
      </Collapse>
    </Card>
  );
}

InteractionCard.propTypes = {
  t: PropTypes.func.isRequired,
  item: PropTypes.shape({
    id: PropTypes.string.isRequired,
    name: PropTypes.string,
    type: PropTypes.string,
    element: PropTypes.string,
    actionName: PropTypes.string,
    once: PropTypes.bool,
    missing: PropTypes.bool,
    highlighted: PropTypes.bool,
  }).isRequired,
  onEdit: PropTypes.func.isRequired,
  onDelete: PropTypes.func.isRequired,
};
