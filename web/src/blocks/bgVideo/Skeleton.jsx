import PlayCircleOutlineIcon from '@mui/icons-material/PlayCircleOutline';
import { Picture, skeletonPropTypes } from '../../editor/blocks/list/skeletonParts.jsx';

export function Skeleton({ animation }) {
  return <Picture animation={animation} Icon={PlayCircleOutlineIcon} />;
}
Skeleton.propTypes = skeletonPropTypes;
