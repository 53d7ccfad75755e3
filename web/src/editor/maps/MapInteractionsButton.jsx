import PropTypes from 'prop-types';
import WarningAmberIcon from '@mui/icons-material/WarningAmber';
import { InteractionsButton } from '../blocks/fields/InteractionsButton.jsx';
import { useInteraction } from '../interactions/InteractionsState.jsx';
import { getBlockInteractions } from '../interactions/blockInteractions.js';

// The Interactions button of the map forms: enabled once the stored block
// holds a map with an element id; warning-coloured when the preview reports
// one of this map's triggers (the map `mapId` of block `blockId`, whichever
// map the interactions editor was last opened for) with its element missing.
export function MapInteractionsButton({ t, enabled, onEnter, mapId = null, blockId = null }) {
  const { actions, triggers, pageAnchors, triggersMissing } = useInteraction();
  const own = getBlockInteractions({ actions, triggers, pageAnchors, webmapId: mapId, blockId });
  const missing = Array.isArray(triggersMissing) ? triggersMissing : [];
  const warn = Object.keys(own.triggers).some((id) => missing.includes(id));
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
  mapId: PropTypes.string,
  blockId: PropTypes.string,
};
