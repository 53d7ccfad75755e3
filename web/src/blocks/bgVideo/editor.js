// The editor's parts of the video block.
import SmartDisplayOutlinedIcon from '@mui/icons-material/SmartDisplayOutlined';
import { lazyPart } from '../../editor/app/lazyPart.jsx';
import { videoBlock } from './convert.js';

// The form loads apart from the editor's first chunk.
export const Form = lazyPart(() => import('./VideoForm.jsx'), 'VideoForm');
export const convert = videoBlock;
export const card = Object.freeze({
  key: 'bg-video',
  title: 'Video',
  description: 'Full width video with optional overlay',
  Icon: SmartDisplayOutlinedIcon,
});
// The shape drawn while a block is being added, loaded apart like the form.
export const Skeleton = lazyPart(() => import('./Skeleton.jsx'), 'Skeleton');
