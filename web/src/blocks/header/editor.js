// The editor's parts of the page header block.
import TitleIcon from '@mui/icons-material/Title';
import { HeaderForm } from '../../editor/blocks/forms/HeaderForm.jsx';

export const Form = HeaderForm;
export const convert = null;
// One header per page: its card is disabled while the page holds one.
export const card = Object.freeze({
  key: 'header', title: 'Page header', description: 'Header block at the top of the page', Icon: TitleIcon, single: true,
});
export const Skeleton = null;
