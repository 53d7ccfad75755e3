// The editor's parts of the map block.
import PlaceIcon from '@mui/icons-material/Place';
import { webmapBlock } from './convert.js';
import { Skeleton } from './Skeleton.jsx';
import { lazyPart } from '../../editor/app/lazyPart.jsx';

// The form loads apart from the editor's first chunk.
export const Form = lazyPart(() => import('./WebmapForm.jsx'), 'WebmapForm');
export const convert = webmapBlock;
export const card = Object.freeze({
  key: 'webmap',
  title: 'KVX WebMap',
  description: 'Display a location with KVX WebMap',
  Icon: PlaceIcon,
});
export { Skeleton };
