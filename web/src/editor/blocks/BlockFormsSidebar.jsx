import PropTypes from 'prop-types';
import { FormStateScope } from './FormStateProvider.jsx';
import { BlockView } from './BlockView.jsx';

// The sidebar's block content: the block view with the form state of the
// workspace's block forms. `forms` is useBlockForms' `sidebar`.
export function BlockFormsSidebar({ t, forms }) {
  const { formState, ...view } = forms;
  return (
    <FormStateScope value={formState}>
      <BlockView {...view} t={t} />
    </FormStateScope>
  );
}

BlockFormsSidebar.propTypes = {
  t: PropTypes.func.isRequired,
  forms: PropTypes.shape({ formState: PropTypes.object.isRequired }).isRequired,
};
