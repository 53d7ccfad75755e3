import { Fragment } from 'react';
import PropTypes from 'prop-types';
import Box from '@mui/material/Box';
import Divider from '@mui/material/Divider';
import IconButton from '@mui/material/IconButton';
import List from '@mui/material/List';
import ListItemButton from '@mui/material/ListItemButton';
import ListItemIcon from '@mui/material/ListItemIcon';
import ListItemText from '@mui/material/ListItemText';
import Tooltip from '@mui/material/Tooltip';
import Typography from '@mui/material/Typography';
import CloseIcon from '@mui/icons-material/Close';
import KeyboardArrowRightIcon from '@mui/icons-material/KeyboardArrowRight';
import { cardsForPage } from './blockCards.js';
import { useBlockRegistry } from '../BlockRegistryProvider.jsx';

// The list of block types the author can add to the page.
export function AddBlockList({ definition, blockTypes, onChoose, onClose, t }) {
  const cards = cardsForPage(useBlockRegistry(), definition, blockTypes, t);
  return (
    <Box data-testid="add-block-list">
      <Box sx={{ display: 'flex', alignItems: 'center', justifyContent: 'space-between', px: 1.5, py: 0.5 }}>
        <Typography sx={{ fontSize: 16, fontWeight: 'bold' }}>{t('block.add.title', 'Add Block')}</Typography>
        <Tooltip title={t('common.close', 'Close')}>
          <IconButton aria-label={t('common.close-drawer', 'close drawer')} onClick={onClose}>
            <CloseIcon />
          </IconButton>
        </Tooltip>
      </Box>
      <List disablePadding>
        {cards.map(({ type, Icon, title, description, disabled }) => (
          <Fragment key={type}>
            <ListItemButton disableRipple disabled={disabled} onClick={() => onChoose(type)} data-block-card={type}>
              <ListItemIcon>
                <Icon />
              </ListItemIcon>
              <ListItemText primary={title} secondary={description} secondaryTypographyProps={{ variant: 'caption' }} />
              <KeyboardArrowRightIcon />
            </ListItemButton>
            <Divider />
          </Fragment>
        ))}
      </List>
    </Box>
  );
}

AddBlockList.propTypes = {
  definition: PropTypes.object,
  blockTypes: PropTypes.objectOf(PropTypes.string).isRequired,
  onChoose: PropTypes.func.isRequired,
  onClose: PropTypes.func.isRequired,
  t: PropTypes.func.isRequired,
};
