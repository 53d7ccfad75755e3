// The editor's parts of the video block.
import SmartDisplayOutlinedIcon from '@mui/icons-material/SmartDisplayOutlined';
import { VideoForm } from './VideoForm.jsx';
import { videoBlock } from './convert.js';
import { Skeleton } from './Skeleton.jsx';

export const Form = VideoForm;
export const convert = videoBlock;
export const card = Object.freeze({
  key: 'bg-video',
  title: 'Video',
  description: 'Full width video with optional overlay',
  Icon: SmartDisplayOutlinedIcon,
});
export { Skeleton };
