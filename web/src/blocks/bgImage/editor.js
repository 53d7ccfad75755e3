// The editor's parts of the image block.
import PanoramaOutlinedIcon from '@mui/icons-material/PanoramaOutlined';
import { lazyPart } from '../../editor/app/lazyPart.jsx';
import { imageBlock } from './convert.js';

// The form loads apart from the editor's first chunk.
export const Form = lazyPart(() => import('./ImageForm.jsx'), 'ImageForm');
export const convert = imageBlock;
export const card = Object.freeze({
  key: 'bg-image',
  title: 'Image',
  description: 'Full width image with optional overlay',
  Icon: PanoramaOutlinedIcon,
});
// The shape drawn while a block is being added, loaded apart like the form.
export const Skeleton = lazyPart(() => import('./Skeleton.jsx'), 'Skeleton');
