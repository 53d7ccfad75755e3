// The editor's parts of the banner block.
import WidthFullIcon from '@mui/icons-material/WidthFull';
import { contentForm } from '../../editor/blocks/forms/contentForm.jsx';
import { defaults, role } from './model.js';

// One Markdown content field; closing with changes does not ask.
export const Form = contentForm({
  role,
  defaults,
  titleKey: 'block.banner.title',
  title: 'Banner',
  rows: { minRows: 2, maxRows: 20 },
  asks: false,
});
export const convert = null;
export const card = Object.freeze({
  key: 'banner',
  title: 'Banner',
  description: 'Full page banner block',
  Icon: WidthFullIcon,
});
export const Skeleton = null;
