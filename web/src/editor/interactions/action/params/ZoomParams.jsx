import { useEffect } from 'react';
import Stack from '@mui/material/Stack';
import Typography from '@mui/material/Typography';
import { PreviewRequests } from '../../../../shared/messages.js';
import { useMapState } from '../../../maps/MapStateProvider.jsx';
import { ZoomSlider } from '../../../blocks/fields/ZoomSlider.jsx';
import { useZoomFollow } from '../../../maps/useMapRequests.js';
import { seriesResolution, startingResolution } from '../stepEditing.js';
import { paramsPropTypes, withParams } from './paramsProps.js';

// The resolution a zoom step zooms to. The preview's map follows the slider,
// and the slider follows the zoom the author sets on the preview's map while
// the step is edited; the step stores the entry of the map's zoom series
// nearest to a report, never the report itself.
export function ZoomParams({ t, working, setWorking, interaction, zoomSeries, send }) {
  const mapState = useMapState();
  const id = interaction.webmapId;

  useEffect(() => {
    const start = startingResolution(working.params, mapState.getResolution(id), zoomSeries);
    if (start !== working.params?.resolution) setWorking(withParams({ resolution: start }));
    // The starting value is set once, when the editor first shows the step.
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, []);

  useZoomFollow(id, (value) => {
    if (typeof value === 'number') setWorking(withParams({ resolution: seriesResolution(value, zoomSeries) }));
  });

  const move = (resolution) => {
    setWorking(withParams({ resolution }));
    PreviewRequests.zoomChange(send, { id, resolution });
  };
  return (
    <Stack spacing={1}>
      <Typography variant="body2">{t('interactions.step.resolution.instructions', 'Set resolution')}</Typography>
      <ZoomSlider t={t} series={zoomSeries} value={working.params?.resolution} onChange={move} />
    </Stack>
  );
}

ZoomParams.propTypes = paramsPropTypes;
