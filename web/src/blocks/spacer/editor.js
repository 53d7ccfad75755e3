// The editor's parts of the spacer block.
import FormatLineSpacingIcon from '@mui/icons-material/FormatLineSpacing';
import { SpacerForm } from './SpacerForm.jsx';

export const Form = SpacerForm;
export const convert = null;
export const card = Object.freeze({
  key: 'spacer',
  title: 'Spacer',
  description: 'Insert space between blocks',
  Icon: FormatLineSpacingIcon,
});
export const Skeleton = null;
