// The editor's parts of the map block. It has no form yet.
import PlaceIcon from '@mui/icons-material/Place';
import { webmapBlock } from './convert.js';
import { Skeleton } from './Skeleton.jsx';

export const Form = null;
export const convert = webmapBlock;
export const card = Object.freeze({ key: 'webmap', title: 'KVX WebMap', description: 'Display a location with KVX WebMap', Icon: PlaceIcon });
export { Skeleton };
