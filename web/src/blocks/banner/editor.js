// The editor's parts of the banner block.
import WidthFullIcon from '@mui/icons-material/WidthFull';
import { lazyPart } from '../../editor/app/lazyPart.jsx';
import { defaults, role } from './model.js';

// One Markdown content field (its form loads apart from the editor's first
// chunk); closing with changes does not ask.
export const Form = lazyPart(
  () =>
    import('../../editor/blocks/forms/contentForm.jsx').then(({ contentForm }) => ({
      Form: contentForm({
        role,
        defaults,
        titleKey: 'block.banner.title',
        title: 'Banner',
        rows: { minRows: 2, maxRows: 20 },
        asks: false,
      }),
    })),
  'Form',
);
export const convert = null;
export const card = Object.freeze({
  key: 'banner',
  title: 'Banner',
  description: 'Full page banner block',
  Icon: WidthFullIcon,
});
export const Skeleton = null;
