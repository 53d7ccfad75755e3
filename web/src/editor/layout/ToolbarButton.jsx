import PropTypes from 'prop-types';

// A small round icon button of the toolbar with its text as a tooltip below
// it (none while disabled). Styled by toolbar.css.
export function ToolbarButton({ id, label, icon, onClick, disabled = false, highlighted = false, last = false }) {
  return (
    <button
      type="button"
      id={id}
      className={last ? 'toolbar-button last' : 'toolbar-button'}
      aria-label={label}
      aria-pressed={highlighted ? 'true' : undefined}
      data-tip={disabled ? undefined : label}
      disabled={disabled}
      onClick={onClick}
    >
      {icon}
    </button>
  );
}

ToolbarButton.propTypes = {
  id: PropTypes.string,
  label: PropTypes.string.isRequired,
  icon: PropTypes.node.isRequired,
  onClick: PropTypes.func,
  disabled: PropTypes.bool,
  highlighted: PropTypes.bool,
  last: PropTypes.bool,
};
