// The shared state of the sidebar's block form: which block type's form is
// open, the values it starts from, whether it holds unsaved changes and which
// stored block it edits.

export const initialFormState = Object.freeze({
  blockForm: '',
  formValues: {},
  isDirty: false,
  currentBlockId: null,
});

export const FormActions = Object.freeze({
  setFormAndValues: 'SET_FORM_AND_VALUES',
  setBlockForm: 'SET_BLOCK_FORM',
  setFormValues: 'SET_FORM_VALUES',
  clearForm: 'CLEAR_FORM',
  setDirty: 'SET_DIRTY',
  setCurrentBlockId: 'SET_CURRENT_BLOCK_ID',
});

// Each action changes only the fields it names; an unknown action returns the
// state itself so that React skips the redraw.
export function formStateReducer(state, action) {
  switch (action.type) {
    case FormActions.setFormAndValues:
      return { ...state, blockForm: action.blockForm, formValues: action.formValues };
    case FormActions.setBlockForm:
      return { ...state, blockForm: action.blockForm };
    case FormActions.setFormValues:
      return { ...state, formValues: action.formValues };
    case FormActions.clearForm:
      return { ...state, blockForm: '', formValues: {}, currentBlockId: null };
    case FormActions.setDirty:
      return state.isDirty === action.isDirty ? state : { ...state, isDirty: action.isDirty };
    case FormActions.setCurrentBlockId:
      return { ...state, currentBlockId: action.currentBlockId };
    default:
      return state;
  }
}

// The operations the provider hands out, bound to `dispatch`.
export function formStateOperations(dispatch) {
  return {
    setFormAndValues: (blockForm, formValues) =>
      dispatch({ type: FormActions.setFormAndValues, blockForm, formValues }),
    setBlockForm: (blockForm) => dispatch({ type: FormActions.setBlockForm, blockForm }),
    setFormValues: (formValues) => dispatch({ type: FormActions.setFormValues, formValues }),
    setIsDirty: (isDirty) => dispatch({ type: FormActions.setDirty, isDirty: Boolean(isDirty) }),
    setCurrentBlockId: (currentBlockId) => dispatch({ type: FormActions.setCurrentBlockId, currentBlockId }),
    clearCurrentBlock: () => dispatch({ type: FormActions.setCurrentBlockId, currentBlockId: null }),
    clearForm: () => dispatch({ type: FormActions.clearForm }),
  };
}
