// The editor's parts of the text columns block.
import VerticalSplitOutlinedIcon from '@mui/icons-material/VerticalSplitOutlined';
import { TextColumnsForm } from './TextColumnsForm.jsx';
import { textColumnsBlock } from './convert.js';
import { Skeleton } from './Skeleton.jsx';

export const Form = TextColumnsForm;
export const convert = textColumnsBlock;
export const card = Object.freeze({
  key: 'two-column',
  title: 'Text columns',
  description: 'Evenly divided text columns',
  Icon: VerticalSplitOutlinedIcon,
});
export { Skeleton };
