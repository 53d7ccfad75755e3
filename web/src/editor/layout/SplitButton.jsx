import { useRef, useState } from 'react';
import PropTypes from 'prop-types';
import CircularProgress from '@mui/material/CircularProgress';
import ArrowDropDownIcon from '@mui/icons-material/ArrowDropDown?plain';
import { SPLIT_ICON_COLOUR } from './toolbarStyle.js';
import { SplitMenu } from '../app/laterParts.js';
import { WhenWanted } from '../app/lazyPart.jsx';

const optionShape = PropTypes.shape({
  key: PropTypes.string.isRequired,
  label: PropTypes.string.isRequired,
  icon: PropTypes.node.isRequired,
  run: PropTypes.func.isRequired,
});

// A main button running the default option, and an arrow opening a menu of
// the other options under the group. While `busy` the main button shows a
// spinner over its icon. The group is styled by toolbar.css; the menu
// (SplitMenu.jsx) loads apart from the editor's first chunk.
export function SplitButton({ id, option, menu, disabled = false, menuDisabled = false, busy = false }) {
  const [open, setOpen] = useState(false);
  const anchor = useRef(null);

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
      <WhenWanted
        part={SplitMenu}
        wanted={open}
        open={open}
        anchor={anchor.current}
        menu={menu}
        onClose={close}
        onRun={run}
      />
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
