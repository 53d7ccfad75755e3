// The editor's parts of the page footer block.
import LowPriorityOutlinedIcon from '@mui/icons-material/LowPriorityOutlined';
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
        titleKey: 'block.footer.title',
        title: 'Page footer',
        rows: { rows: 4 },
        asks: true,
      }),
    })),
  'Form',
);
export const convert = null;
export const card = Object.freeze({
  key: 'footer',
  title: 'Page footer',
  description: 'Footer block at the bottom of the page',
  Icon: LowPriorityOutlinedIcon,
});
// The shape drawn while a block is being added, loaded apart like the form.
export const Skeleton = lazyPart(() => import('./Skeleton.jsx'), 'Skeleton');
