import { createContext, useMemo } from 'react';
import PropTypes from 'prop-types';
import { createAccessor } from '../../context/accessors.js';

const OpenFormContext = createContext(undefined);

// What the block view tells the open block form's frame: {t, formValues (the
// stored block, {} for a new one), edit, close (the form and, in edit mode,
// the sidebar), closeForm, onSubmit(values, edit, keepOpen), hasError,
// interactionsSaved, setInteractionsSaved, interactionsMode,
// interactionsHaveChanges, openLink?}. A new value only when one of them
// changes.
export function OpenFormProvider({ children, ...form }) {
  const { t, formValues, edit, close, closeForm, onSubmit, hasError } = form;
  const { interactionsSaved, setInteractionsSaved, interactionsMode, interactionsHaveChanges, openLink } = form;
  const value = useMemo(
    () => ({
      t,
      formValues,
      edit,
      close,
      closeForm,
      onSubmit,
      hasError,
      interactionsSaved,
      setInteractionsSaved,
      interactionsMode,
      interactionsHaveChanges,
      openLink,
    }),
    [
      t,
      formValues,
      edit,
      close,
      closeForm,
      onSubmit,
      hasError,
      interactionsSaved,
      setInteractionsSaved,
      interactionsMode,
      interactionsHaveChanges,
      openLink,
    ],
  );
  return <OpenFormContext.Provider value={value}>{children}</OpenFormContext.Provider>;
}

OpenFormProvider.propTypes = {
  children: PropTypes.node,
  t: PropTypes.func.isRequired,
  formValues: PropTypes.object,
  edit: PropTypes.bool,
  close: PropTypes.func,
  closeForm: PropTypes.func,
  onSubmit: PropTypes.func,
  hasError: PropTypes.bool,
  interactionsSaved: PropTypes.bool,
  setInteractionsSaved: PropTypes.func,
  interactionsMode: PropTypes.bool,
  interactionsHaveChanges: PropTypes.bool,
  openLink: PropTypes.func,
};

export const useOpenForm = createAccessor(OpenFormContext, 'useOpenForm');
