import { useRef, useState } from 'react';
import PropTypes from 'prop-types';
import Button from '@mui/material/Button';
import CircularProgress from '@mui/material/CircularProgress';
import ButtonGroup from '@mui/material/ButtonGroup';
import ClickAwayListener from '@mui/material/ClickAwayListener';
import Grow from '@mui/material/Grow';
import MenuItem from '@mui/material/MenuItem';
import MenuList from '@mui/material/MenuList';
import Paper from '@mui/material/Paper';
import Popper from '@mui/material/Popper';
import Tooltip from '@mui/material/Tooltip';
import ArrowDropDownIcon from '@mui/icons-material/ArrowDropDown';
import { useTheme } from '@mui/material/styles';
import { closerTooltipSlotProps } from '../theme/palettes.js';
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
// spinner over its icon.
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
      <ButtonGroup id={id} variant="text" size="small" ref={anchor} aria-label="split button" sx={{ pr: '4px' }}>
        <Tooltip title={disabled ? '' : option.label} slotProps={closerTooltipSlotProps}>
          <span style={{ position: 'relative', display: 'inline-flex' }}>
            <Button
              aria-label={option.label}
              aria-busy={busy ? 'true' : undefined}
              data-option={option.key}
              disabled={disabled}
              onClick={() => option.run()}
              sx={{
                height: 34,
                px: 0,
                minWidth: 34,
                color: SPLIT_ICON_COLOUR,
                border: 'none !important',
                '&:hover': { bgcolor: 'transparent' },
                '&.Mui-disabled': { color: SPLIT_ICON_COLOUR, opacity: 0.4 },
              }}
            >
              {option.icon}
            </Button>
            {busy ? (
              <CircularProgress
                size={26}
                thickness={5}
                data-testid={`${id}-busy`}
                sx={{ position: 'absolute', top: 4, left: 4, color: SPLIT_ICON_COLOUR, pointerEvents: 'none' }}
              />
            ) : null}
          </span>
        </Tooltip>
        <Button
          size="small"
          aria-controls={open ? 'split-button-menu' : undefined}
          aria-expanded={open ? 'true' : undefined}
          aria-label="select option"
          aria-haspopup="menu"
          disabled={menuDisabled}
          onClick={() => setOpen((was) => !was)}
          sx={{
            width: 18,
            minWidth: 18,
            p: 0,
            borderRadius: '3px',
            color: SPLIT_ICON_COLOUR,
            '&.Mui-disabled': { color: SPLIT_ICON_COLOUR, opacity: 0.4 },
          }}
        >
          <ArrowDropDownIcon />
        </Button>
      </ButtonGroup>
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
