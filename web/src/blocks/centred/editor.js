// The editor's parts of the centred content block.
import ViewArrayOutlinedIcon from '@mui/icons-material/ViewArrayOutlined';
import { contentForm } from '../../editor/blocks/forms/contentForm.jsx';
import { defaults, role } from './model.js';
import { Skeleton } from './Skeleton.jsx';

// One Markdown content field; closing with changes asks first.
export const Form = contentForm({
  role,
  defaults,
  titleKey: 'block.centred.title',
  title: 'Centred content',
  rows: { minRows: 2, maxRows: 20 },
  asks: true,
});
export const convert = null;
export const card = Object.freeze({
  key: 'centred',
  title: 'Centred content',
  description: 'Centre aligned, fixed width block',
  Icon: ViewArrayOutlinedIcon,
});
export { Skeleton };
