// The editor's parts of the centred content block.
import ViewArrayOutlinedIcon from '@mui/icons-material/ViewArrayOutlined';
import { lazyPart } from '../../editor/app/lazyPart.jsx';
import { defaults, role } from './model.js';

// One Markdown content field (its form loads apart from the editor's first
// chunk); closing with changes asks first.
export const Form = lazyPart(
  () =>
    import('../../editor/blocks/forms/contentForm.jsx').then(({ contentForm }) => ({
      Form: contentForm({
        role,
        defaults,
        titleKey: 'block.centred.title',
        title: 'Centred content',
        rows: { minRows: 2, maxRows: 20 },
        asks: true,
      }),
    })),
  'Form',
);
export const convert = null;
export const card = Object.freeze({
  key: 'centred',
  title: 'Centred content',
  description: 'Centre aligned, fixed width block',
  Icon: ViewArrayOutlinedIcon,
});
// The shape drawn while a block is being added, loaded apart like the form.
export const Skeleton = lazyPart(() => import('./Skeleton.jsx'), 'Skeleton');
