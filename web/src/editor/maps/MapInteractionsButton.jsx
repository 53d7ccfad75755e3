import PropTypes from 'prop-types';
import WarningAmberIcon from '@mui/icons-material/WarningAmber';
import { InteractionsButton } from '../blocks/fields/InteractionsButton.jsx';
import { useInteraction } from '../interactions/InteractionsState.jsx';

// The Interactions button of the map forms: enabled once the stored block
// holds a map with an element id; warning-coloured when the map has triggers
// and the preview reports triggers whose elements are missing.
export function MapInteractionsButton({ t, enabled, onEnter }) {
  const { getBlockInteractions, triggersMissing } = useInteraction();
  const hasTriggers = Object.keys(getBlockInteractions()?.triggers ?? {}).length > 0;
  const warn = hasTriggers && (triggersMissing?.length ?? 0) > 0;
  return (
    <InteractionsButton
      t={t}
      color={warn ? 'warning' : 'primary'}
      endIcon={warn ? <WarningAmberIcon /> : undefined}
      disabled={!enabled}
      onClick={onEnter}
    />
  );
}

MapInteractionsButton.propTypes = {
  t: PropTypes.func.isRequired,
  enabled: PropTypes.bool,
  onEnter: PropTypes.func,
};
