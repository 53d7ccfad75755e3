import PropTypes from 'prop-types';

// What every block form hands on to the form frame.
const FRAME_KEYS = [
  't',
  'formValues',
  'edit',
  'close',
  'closeForm',
  'onSubmit',
  'hasError',
  'interactionsSaved',
  'setInteractionsSaved',
  'interactionsMode',
  'interactionsHaveChanges',
  'openLink',
];

export function frameProps(props) {
  return Object.fromEntries(FRAME_KEYS.filter((key) => key in props).map((key) => [key, props[key]]));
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
