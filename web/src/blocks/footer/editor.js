// The editor's parts of the page footer block.
import LowPriorityOutlinedIcon from '@mui/icons-material/LowPriorityOutlined';
import { FooterForm } from '../../editor/blocks/forms/ContentForms.jsx';
import { Skeleton } from './Skeleton.jsx';

export const Form = FooterForm;
export const convert = null;
// One footer per page: its card is disabled while the page holds one.
export const card = Object.freeze({
  key: 'footer', title: 'Page footer', description: 'Footer block at the bottom of the page', Icon: LowPriorityOutlinedIcon, single: true,
});
export { Skeleton };
