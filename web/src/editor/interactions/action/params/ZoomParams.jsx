import { useEffect, useRef } from 'react';
import Stack from '@mui/material/Stack';
import Typography from '@mui/material/Typography';
import { PreviewRequests } from '../../../../shared/messages.js';
import { useMapState } from '../../../maps/MapStateProvider.jsx';
import { ZoomSlider } from '../../../blocks/fields/ZoomSlider.jsx';
import { Requesters } from '../../../maps/mapStateReducer.js';
import { seriesResolution, startingResolution } from '../stepEditing.js';
import { paramsPropTypes, withParams } from './paramsProps.js';

// The resolution a zoom step zooms to. The preview's map follows the slider,
// and the slider follows the resolutions the preview reports while the
// interactions editor has the map; the step stores the entry of the map's
// zoom series nearest to a report, never the report itself.
export function ZoomParams({ t, working, setWorking, interaction, zoomSeries, send }) {
  const mapState = useMapState();
  const id = interaction.webmapId;
  const report = mapState.getResolutionReport(id, Requesters.interactions);
  const reportCount = report?.count ?? 0;
  const seenCount = useRef(reportCount);

  useEffect(() => {
    const start = startingResolution(working.params, mapState.getResolution(id), zoomSeries);
    if (start !== working.params?.resolution) setWorking(withParams({ resolution: start }));
    // The starting value is set once, when the editor first shows the step.
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, []);

  // A report is taken once, when its count moves on.
  useEffect(() => {
    if (reportCount === seenCount.current) return;
    seenCount.current = reportCount;
    const value = report?.value;
    if (typeof value === 'number') setWorking(withParams({ resolution: seriesResolution(value, zoomSeries) }));
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [reportCount]);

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
