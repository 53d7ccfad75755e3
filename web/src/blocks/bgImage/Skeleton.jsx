import InsertPhotoOutlinedIcon from '@mui/icons-material/InsertPhotoOutlined';
import { Picture, skeletonPropTypes } from '../../editor/blocks/list/skeletonParts.jsx';

export function Skeleton({ animation }) {
  return <Picture animation={animation} Icon={InsertPhotoOutlinedIcon} />;
}
Skeleton.propTypes = skeletonPropTypes;
