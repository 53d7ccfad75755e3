// The editor's parts of the page header block.
import TitleIcon from '@mui/icons-material/Title';
import { HeaderForm } from './HeaderForm.jsx';

export const Form = HeaderForm;
export const convert = null;
export const card = Object.freeze({
  key: 'header',
  title: 'Page header',
  description: 'Header block at the top of the page',
  Icon: TitleIcon,
});
export const Skeleton = null;
