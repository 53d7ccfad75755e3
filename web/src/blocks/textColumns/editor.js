// The editor's parts of the text columns block.
import VerticalSplitOutlinedIcon from '@mui/icons-material/VerticalSplitOutlined';
import { lazyPart } from '../../editor/app/lazyPart.jsx';
import { textColumnsBlock } from './convert.js';

// The form loads apart from the editor's first chunk.
export const Form = lazyPart(() => import('./TextColumnsForm.jsx'), 'TextColumnsForm');
export const convert = textColumnsBlock;
export const card = Object.freeze({
  key: 'two-column',
  title: 'Text columns',
  description: 'Evenly divided text columns',
  Icon: VerticalSplitOutlinedIcon,
});
// The shape drawn while a block is being added, loaded apart like the form.
export const Skeleton = lazyPart(() => import('./Skeleton.jsx'), 'Skeleton');
