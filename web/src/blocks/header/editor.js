// The editor's parts of the page header block.
import TitleIcon from '@mui/icons-material/Title';
import { lazyPart } from '../../editor/app/lazyPart.jsx';

// The form loads apart from the editor's first chunk.
export const Form = lazyPart(() => import('./HeaderForm.jsx'), 'HeaderForm');
export const convert = null;
export const card = Object.freeze({
  key: 'header',
  title: 'Page header',
  description: 'Header block at the top of the page',
  Icon: TitleIcon,
});
export const Skeleton = null;
