import Stack from '@mui/material/Stack';
import Typography from '@mui/material/Typography';
import { MessageTypes } from '../../../../shared/messages.js';
import { CoordinatesRow } from '../../../maps/CoordinatesRow.jsx';
import { paramsPropTypes, withParams } from './paramsProps.js';
import { coordinateErrors } from '../stepCoordinates.js';

// The location a pan step pans to: typed, or picked on the preview's map.
export function LocationParams({ t, working, setWorking, interaction }) {
  const id = interaction.webmapId;
  return (
    <Stack spacing={1}>
      <Typography variant="body2">{t('interactions.step.pan.instructions', 'Pick a location')}</Typography>
      <CoordinatesRow
        t={t}
        x={working.params?.x}
        y={working.params?.y}
        errors={coordinateErrors(t, working.params)}
        mapId={id ?? undefined}
        pick={id ? { command: MessageTypes.pickMapLocation, data: { id, pan: true } } : null}
        onChange={(name, text) => setWorking(withParams({ [name]: text }))}
        onPicked={(point) => setWorking(withParams(point))}
      />
    </Stack>
  );
}

LocationParams.propTypes = paramsPropTypes;
