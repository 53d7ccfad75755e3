import Box from '@mui/material/Box';
import { Gap, Line, Lines, TitleBar, skeletonPropTypes } from '../../editor/blocks/list/skeletonParts.jsx';

export function Skeleton({ animation }) {
  return (
    <Box>
      <TitleBar animation={animation} />
      <Lines animation={animation} count={3} />
      <Line animation={animation} width="14rem" />
      <Gap />
      <Lines animation={animation} count={2} />
      <Line animation={animation} width="9rem" />
    </Box>
  );
}
Skeleton.propTypes = skeletonPropTypes;
