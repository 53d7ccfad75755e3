// The editor's parts of the side-text blocks ("sidetext" and
// "sidetext-right"): one form and one converter serve both.
import ViewSidebarOutlinedIcon from '@mui/icons-material/ViewSidebarOutlined';
import { Skeleton } from './Skeleton.jsx';
import { SideTextForm } from './SideTextForm.jsx';
import { sideTextBlock } from './convert.js';

export const Form = SideTextForm;
export const convert = sideTextBlock;
export const card = Object.freeze({
  key: 'side-text',
  title: 'Side text',
  description: 'Text column alongside featured content',
  Icon: ViewSidebarOutlinedIcon,
});
export { Skeleton };
