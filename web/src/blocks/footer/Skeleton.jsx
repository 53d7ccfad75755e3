import Box from '@mui/material/Box';
import { Gap, Line, TitleBar, skeletonPropTypes } from '../../editor/blocks/list/skeletonParts.jsx';

export function Skeleton({ animation }) {
  return (
    <Box sx={{ width: '74%', mx: 'auto' }}>
      <Gap />
      <TitleBar animation={animation} />
      <Line animation={animation} />
      <Line animation={animation} width="14rem" />
      <Gap />
      <Line animation={animation} width="9rem" />
    </Box>
  );
}
Skeleton.propTypes = skeletonPropTypes;
