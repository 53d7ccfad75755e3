import Grid from '@mui/material/Grid2';
import { Lines, skeletonPropTypes } from '../../editor/blocks/list/skeletonParts.jsx';

export function Skeleton({ animation }) {
  return (
    <Grid container spacing={2}>
      <Grid size={6}>
        <Lines animation={animation} count={5} />
      </Grid>
      <Grid size={6}>
        <Lines animation={animation} count={5} />
      </Grid>
    </Grid>
  );
}
Skeleton.propTypes = skeletonPropTypes;
