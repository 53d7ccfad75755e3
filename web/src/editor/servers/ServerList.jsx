import PropTypes from 'prop-types';
import Avatar from '@mui/material/Avatar';
import IconButton from '@mui/material/IconButton';
import List from '@mui/material/List';
import ListItem from '@mui/material/ListItem';
import ListItemAvatar from '@mui/material/ListItemAvatar';
import ListItemText from '@mui/material/ListItemText';
import Tooltip from '@mui/material/Tooltip';
import Typography from '@mui/material/Typography';
import DeleteIcon from '@mui/icons-material/Delete';
import EditIcon from '@mui/icons-material/Edit';
import PublicIcon from '@mui/icons-material/Public';
import { serverPropType } from './ServerDialog.jsx';

// The stored map servers, each with its Edit and Delete buttons.
export function ServerList({ servers, onEdit, onDelete, t }) {
  if (servers.length === 0) {
    return (
      <Typography variant="body2" color="text.secondary" sx={{ py: 1 }}>
        {t('settings.servers.empty', 'No servers configured')}
      </Typography>
    );
  }
  const editLabel = t('common.edit', 'Edit');
  const deleteLabel = t('common.delete', 'Delete');
  return (
    <List dense>
      {servers.map((server) => (
        <ListItem
          key={server.id}
          data-server-id={server.id}
          secondaryAction={
            <>
              <Tooltip title={editLabel}>
                <IconButton aria-label={editLabel} onClick={() => onEdit(server)}>
                  <EditIcon />
                </IconButton>
              </Tooltip>
              <Tooltip title={deleteLabel}>
                <IconButton aria-label={deleteLabel} onClick={() => onDelete(server)}>
                  <DeleteIcon />
                </IconButton>
              </Tooltip>
            </>
          }
        >
          <ListItemAvatar>
            <Avatar>
              <PublicIcon />
            </Avatar>
          </ListItemAvatar>
          <ListItemText primary={server.name} secondary={server.url} />
        </ListItem>
      ))}
    </List>
  );
}

ServerList.propTypes = {
  servers: PropTypes.arrayOf(serverPropType).isRequired,
  onEdit: PropTypes.func.isRequired,
  onDelete: PropTypes.func.isRequired,
  t: PropTypes.func.isRequired,
};
