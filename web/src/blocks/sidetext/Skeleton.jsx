import Grid from '@mui/material/Grid2';
import PlaceIcon from '@mui/icons-material/Place';
import { Lines, Picture, skeletonPropTypes } from '../../editor/blocks/list/skeletonParts.jsx';

// Narrative lines beside a featured map; "sidetextRight" puts the map first.
export function Skeleton({ animation, role }) {
  const text = (
    <Grid size={4} key="text">
      <Lines animation={animation} count={6} />
    </Grid>
  );
  const picture = (
    <Grid size={8} key="picture">
      <Picture animation={animation} Icon={PlaceIcon} height={120} />
    </Grid>
  );
  return (
    <Grid container spacing={1}>
      {role === 'sidetextRight' ? [picture, text] : [text, picture]}
    </Grid>
  );
}
Skeleton.propTypes = skeletonPropTypes;
