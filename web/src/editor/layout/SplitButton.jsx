import { useRef, useState } from 'react';
import PropTypes from 'prop-types';
import CircularProgress from '@mui/material/CircularProgress';
import ClickAwayListener from '@mui/material/ClickAwayListener';
import Grow from '@mui/material/Grow';
import MenuItem from '@mui/material/MenuItem';
import MenuList from '@mui/material/MenuList';
import Paper from '@mui/material/Paper';
import Popper from '@mui/material/Popper';
import ArrowDropDownIcon from '@mui/icons-material/ArrowDropDown';
import { useTheme } from '@mui/material/styles';
import { splitMenuIconColour } from '../theme/themeUsage.js';
import { SPLIT_ICON_COLOUR } from './toolbarStyle.js';

const optionShape = PropTypes.shape({
  key: PropTypes.string.isRequired,
  label: PropTypes.string.isRequired,
  icon: PropTypes.node.isRequired,
  run: PropTypes.func.isRequired,
});

// A main button running the default option, and an arrow opening a menu of
// the other options under the group. While `busy` the main button shows a
// spinner over its icon. The group is styled by toolbar.css; the menu is
// drawn only while open.
export function SplitButton({ id, option, menu, disabled = false, menuDisabled = false, busy = false }) {
  const [open, setOpen] = useState(false);
  const anchor = useRef(null);
  const theme = useTheme();
  const menuIconColour = splitMenuIconColour(theme.palette.mode, theme);

  const close = (event) => {
    if (event && anchor.current?.contains(event.target)) return;
    setOpen(false);
  };
  const run = (item) => {
    setOpen(false);
    item.run();
  };

  return (
    <>
      <div id={id} className="split-button" role="group" ref={anchor} aria-label="split button">
        <span className="closer" data-tip={disabled ? undefined : option.label} style={{ display: 'inline-flex' }}>
          <button
            type="button"
            className="split-main"
            aria-label={option.label}
            aria-busy={busy ? 'true' : undefined}
            data-option={option.key}
            disabled={disabled}
            onClick={() => option.run()}
          >
            {option.icon}
          </button>
          {busy ? (
            <CircularProgress
              size={26}
              thickness={5}
              data-testid={`${id}-busy`}
              sx={{ position: 'absolute', top: 4, left: 4, color: SPLIT_ICON_COLOUR, pointerEvents: 'none' }}
            />
          ) : null}
        </span>
        <button
          type="button"
          className="split-arrow"
          aria-controls={open ? 'split-button-menu' : undefined}
          aria-expanded={open ? 'true' : undefined}
          aria-label="select option"
          aria-haspopup="menu"
          disabled={menuDisabled}
          onClick={() => setOpen((was) => !was)}
        >
          <ArrowDropDownIcon />
        </button>
      </div>
      <Popper sx={{ zIndex: 1 }} open={open} anchorEl={anchor.current} transition disablePortal>
        {({ TransitionProps }) => (
          <Grow {...TransitionProps} style={{ transformOrigin: 'center top' }}>
            <Paper>
              <ClickAwayListener onClickAway={close}>
                <MenuList id="split-button-menu" autoFocusItem sx={{ py: '4px' }}>
                  {menu.map((item) => (
                    <MenuItem
                      key={item.key}
                      data-option={item.key}
                      onClick={() => run(item)}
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
    </>
  );
}

SplitButton.propTypes = {
  id: PropTypes.string,
  option: optionShape.isRequired,
  menu: PropTypes.arrayOf(optionShape).isRequired,
  disabled: PropTypes.bool,
  menuDisabled: PropTypes.bool,
  busy: PropTypes.bool,
};
