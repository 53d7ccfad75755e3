// The editor's parts of the map block.
import PlaceIcon from '@mui/icons-material/Place';
import { webmapBlock } from './convert.js';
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
// The shape drawn while a block is being added, loaded apart like the form.
export const Skeleton = lazyPart(() => import('./Skeleton.jsx'), 'Skeleton');
