// The editor's parts of the side-text blocks ("sidetext" and
// "sidetext-right"): one form and one converter serve both.
import ViewSidebarOutlinedIcon from '@mui/icons-material/ViewSidebarOutlined';
import { lazyPart } from '../../editor/app/lazyPart.jsx';
import { sideTextBlock } from './convert.js';

// The form loads apart from the editor's first chunk.
export const Form = lazyPart(() => import('./SideTextForm.jsx'), 'SideTextForm');
export const convert = sideTextBlock;
export const card = Object.freeze({
  key: 'side-text',
  title: 'Side text',
  description: 'Text column alongside featured content',
  Icon: ViewSidebarOutlinedIcon,
});
// The shape drawn while a block is being added, loaded apart like the form.
export const Skeleton = lazyPart(() => import('./Skeleton.jsx'), 'Skeleton');
