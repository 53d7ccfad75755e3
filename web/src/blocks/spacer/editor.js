// The editor's parts of the spacer block.
import FormatLineSpacingIcon from '@mui/icons-material/FormatLineSpacing';
import { lazyPart } from '../../editor/app/lazyPart.jsx';

// The form loads apart from the editor's first chunk.
export const Form = lazyPart(() => import('./SpacerForm.jsx'), 'SpacerForm');
export const convert = null;
export const card = Object.freeze({
  key: 'spacer',
  title: 'Spacer',
  description: 'Insert space between blocks',
  Icon: FormatLineSpacingIcon,
});
export const Skeleton = null;
