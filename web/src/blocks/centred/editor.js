// The editor's parts of the centred content block.
import ViewArrayOutlinedIcon from '@mui/icons-material/ViewArrayOutlined';
import { CentredForm } from '../../editor/blocks/forms/ContentForms.jsx';
import { Skeleton } from './Skeleton.jsx';

export const Form = CentredForm;
export const convert = null;
export const card = Object.freeze({
  key: 'centred', title: 'Centred content', description: 'Centre aligned, fixed width block', Icon: ViewArrayOutlinedIcon,
});
export { Skeleton };
