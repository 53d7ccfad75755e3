// The editor's parts of the page footer block.
import LowPriorityOutlinedIcon from '@mui/icons-material/LowPriorityOutlined';
import { contentForm } from '../../editor/blocks/forms/contentForm.jsx';
import { defaults, role } from './model.js';
import { Skeleton } from './Skeleton.jsx';

// One Markdown content field; closing with changes asks first.
export const Form = contentForm({
  role,
  defaults,
  titleKey: 'block.footer.title',
  title: 'Page footer',
  rows: { rows: 4 },
  asks: true,
});
export const convert = null;
export const card = Object.freeze({
  key: 'footer',
  title: 'Page footer',
  description: 'Footer block at the bottom of the page',
  Icon: LowPriorityOutlinedIcon,
});
export { Skeleton };
