// The editor's parts of the image block.
import PanoramaOutlinedIcon from '@mui/icons-material/PanoramaOutlined';
import { lazyPart } from '../../editor/app/lazyPart.jsx';
import { imageBlock } from './convert.js';
import { Skeleton } from './Skeleton.jsx';

// The form loads apart from the editor's first chunk.
export const Form = lazyPart(() => import('./ImageForm.jsx'), 'ImageForm');
export const convert = imageBlock;
export const card = Object.freeze({
  key: 'bg-image',
  title: 'Image',
  description: 'Full width image with optional overlay',
  Icon: PanoramaOutlinedIcon,
});
export { Skeleton };
