import Stack from '@mui/material/Stack';
import Typography from '@mui/material/Typography';
import { PreviewRequests } from '../../../../shared/messages.js';
import { useMapState } from '../../../maps/MapStateProvider.jsx';
import { CoordinatesRow } from '../../../maps/CoordinatesRow.jsx';
import { Requesters } from '../../../maps/mapStateReducer.js';
import { paramsPropTypes, withParams } from './paramsProps.js';

// The location a pan step pans to: typed, or picked on the preview's map.
export function LocationParams({ t, working, setWorking, interaction, send }) {
  const mapState = useMapState();
  const id = interaction.webmapId;
  return (
    <Stack spacing={1}>
      <Typography variant="body2">{t('interactions.step.pan.instructions', 'Pick a location')}</Typography>
      <CoordinatesRow
        t={t}
        x={working.params?.x}
        y={working.params?.y}
        mapId={id ?? undefined}
        pick={mapState.getPanPick(id, Requesters.interactions)}
        onChange={(name, text) => setWorking(withParams({ [name]: text }))}
        onPick={() => PreviewRequests.pickMapLocation(send, { id, pan: true })}
        onPicked={(point) => setWorking(withParams(point))}
      />
    </Stack>
  );
}

LocationParams.propTypes = paramsPropTypes;
