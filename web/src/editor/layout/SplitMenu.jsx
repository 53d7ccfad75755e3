import PropTypes from 'prop-types';
import ClickAwayListener from '@mui/material/ClickAwayListener';
import Grow from '@mui/material/Grow';
import MenuItem from '@mui/material/MenuItem';
import MenuList from '@mui/material/MenuList';
import Paper from '@mui/material/Paper';
import Popper from '@mui/material/Popper';
import { useTheme } from '@mui/material/styles';
import { splitMenuIconColour } from '../theme/themeUsage.js';

// The menu of a split button's other options, grown from under the group
// (`anchor`); `onClose` hears a click outside it, `onRun` the chosen option.
export function SplitMenu({ open, anchor, menu, onClose, onRun }) {
  const theme = useTheme();
  const menuIconColour = splitMenuIconColour(theme.palette.mode, theme);
  return (
    <Popper sx={{ zIndex: 1 }} open={open} anchorEl={anchor} transition disablePortal>
      {({ TransitionProps }) => (
        <Grow {...TransitionProps} style={{ transformOrigin: 'center top' }}>
          <Paper>
            <ClickAwayListener onClickAway={onClose}>
              <MenuList id="split-button-menu" autoFocusItem sx={{ py: '4px' }}>
                {menu.map((item) => (
                  <MenuItem
                    key={item.key}
                    data-option={item.key}
                    onClick={() => onRun(item)}
                    sx={{ pl: '6px', pr: '12px', py: '4px', fontSize: 14, minHeight: 'auto' }}
                  >
                    <span style={{ display: 'inline-flex', marginRight: 8, color: menuIconColour }}>{item.icon}</span>
                    {item.label}
                  </MenuItem>
                ))}
              </MenuList>
            </ClickAwayListener>
          </Paper>
        </Grow>
      )}
    </Popper>
  );
}

SplitMenu.propTypes = {
  open: PropTypes.bool.isRequired,
  anchor: PropTypes.object,
  // Checked where the split button takes them.
  menu: PropTypes.arrayOf(PropTypes.object).isRequired,
  onClose: PropTypes.func.isRequired,
  onRun: PropTypes.func.isRequired,
};
