// The editor's parts of the map block.
import PlaceIcon from '@mui/icons-material/Place';
import { webmapBlock } from './convert.js';
import { Skeleton } from './Skeleton.jsx';
import { WebmapForm } from './WebmapForm.jsx';

export const Form = WebmapForm;
export const convert = webmapBlock;
export const card = Object.freeze({
  key: 'webmap',
  title: 'KVX WebMap',
  description: 'Display a location with KVX WebMap',
  Icon: PlaceIcon,
});
export { Skeleton };
