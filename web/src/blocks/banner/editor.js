// The editor's parts of the banner block.
import WidthFullIcon from '@mui/icons-material/WidthFull';
import { BannerForm } from '../../editor/blocks/forms/ContentForms.jsx';

export const Form = BannerForm;
export const convert = null;
export const card = Object.freeze({ key: 'banner', title: 'Banner', description: 'Full page banner block', Icon: WidthFullIcon });
export const Skeleton = null;
