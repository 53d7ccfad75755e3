// The editor's parts of the side-text blocks ("sidetext" and
// "sidetext-right"). They have no form yet.
import ViewSidebarOutlinedIcon from '@mui/icons-material/ViewSidebarOutlined';
import { Skeleton } from './Skeleton.jsx';

export const Form = null;
export const convert = null;
export const card = Object.freeze({
  key: 'side-text', title: 'Side text', description: 'Text column alongside featured content', Icon: ViewSidebarOutlinedIcon,
});
export { Skeleton };
