import PropTypes from 'prop-types';

// What every block form hands on to the form frame.
export function frameProps(props) {
  const {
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
  } = props;
  return {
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
  };
}

// The properties the block view gives every block form.
export const blockFormPropTypes = {
  blockType: PropTypes.objectOf(PropTypes.string).isRequired,
  featureType: PropTypes.objectOf(PropTypes.string),
  form: PropTypes.string.isRequired,
  formValues: PropTypes.object.isRequired,
  edit: PropTypes.bool.isRequired,
  close: PropTypes.func.isRequired,
  closeForm: PropTypes.func.isRequired,
  onSubmit: PropTypes.func.isRequired,
  removeBlock: PropTypes.func,
  browseFile: PropTypes.func,
  fileExists: PropTypes.func,
  mediaManager: PropTypes.object,
  sendDataToPreview: PropTypes.func,
  hasError: PropTypes.bool,
  setHasError: PropTypes.func,
  onServerError: PropTypes.func,
  enterInteractions: PropTypes.func,
  interactionsSaved: PropTypes.bool,
  setInteractionsSaved: PropTypes.func,
  interactionsMode: PropTypes.bool,
  interactionsHaveChanges: PropTypes.bool,
  setSnackbarError: PropTypes.func,
  setSnackbarMessage: PropTypes.func,
  openLink: PropTypes.func,
  t: PropTypes.func.isRequired,
};
