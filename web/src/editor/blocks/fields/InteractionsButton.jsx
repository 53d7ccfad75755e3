import PropTypes from 'prop-types';
import Button from '@mui/material/Button';

// Opens the interactions editor from the map forms.
/**
 * @param {{t: Function, color?: import('@mui/material/Button').ButtonProps['color'], disabled?: boolean,
 *   endIcon?: import('react').ReactNode, onClick?: () => void}} props
 */
export function InteractionsButton({ t, color = 'primary', disabled = false, endIcon, onClick }) {
  return (
    <Button variant="contained" color={color} disabled={disabled} endIcon={endIcon} onClick={onClick}>
      {t('block.side-text.interaction', 'Interactions')}
    </Button>
  );
}

InteractionsButton.propTypes = {
  t: PropTypes.func.isRequired,
  color: PropTypes.string,
  disabled: PropTypes.bool,
  endIcon: PropTypes.node,
  onClick: PropTypes.func,
};
