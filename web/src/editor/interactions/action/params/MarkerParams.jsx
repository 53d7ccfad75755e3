import Alert from '@mui/material/Alert';
import Stack from '@mui/material/Stack';
import Typography from '@mui/material/Typography';
import { MessageTypes } from '../../../../shared/messages.js';
import { CoordinatesRow } from '../../../maps/CoordinatesRow.jsx';
import { MARKER_DEFAULTS } from '../../interactionRecords.js';
import { paramsPropTypes, withParams } from './paramsProps.js';
import { coordinateErrors } from '../stepCoordinates.js';

// Where a show-marker step places its marker: typed, or picked on the
// preview's map, where the marker shows as a ghost until the page is saved.
export function MarkerParams({ t, working, setWorking, interaction, ghost }) {
  const id = interaction.webmapId;
  // The step has its marker id from the moment its command was chosen, so
  // every pick of this editor moves the same marker.
  const markerId = working.meta?.markerId;

  const startPick = () => {
    ghost.current = markerId;
    setWorking((step) => ({ ...step, meta: { ...step.meta, markerId, opacity: 1, colour: MARKER_DEFAULTS.colour } }));
  };
  const pick = {
    command: MessageTypes.pickMarkerLocation,
    data: { id, markerId, options: { colour: MARKER_DEFAULTS.colour, opacity: MARKER_DEFAULTS.opacity }, pan: false },
  };
  return (
    <Stack spacing={1}>
      <Typography variant="body2">{t('interactions.step.pan.instructions', 'Pick a location')}</Typography>
      <CoordinatesRow
        t={t}
        x={working.params?.x}
        y={working.params?.y}
        errors={coordinateErrors(t, working.params)}
        mapId={id ?? undefined}
        pick={id && markerId ? pick : null}
        onChange={(name, text) => setWorking(withParams({ [name]: text }))}
        onPick={startPick}
        onPicked={(point) => setWorking(withParams(point))}
      />
      <Alert severity="info">
        {t(
          'interactions.actions.show-marker.hint',
          "Modified markers are 'ghosted' in preview but display normally on published pages.",
        )}
      </Alert>
    </Stack>
  );
}

MarkerParams.propTypes = paramsPropTypes;
