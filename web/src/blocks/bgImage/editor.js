// The editor's parts of the image block.
import PanoramaOutlinedIcon from '@mui/icons-material/PanoramaOutlined';
import { ImageForm } from './ImageForm.jsx';
import { imageBlock } from './convert.js';
import { Skeleton } from './Skeleton.jsx';

export const Form = ImageForm;
export const convert = imageBlock;
export const card = Object.freeze({
  key: 'bg-image',
  title: 'Image',
  description: 'Full width image with optional overlay',
  Icon: PanoramaOutlinedIcon,
});
export { Skeleton };
