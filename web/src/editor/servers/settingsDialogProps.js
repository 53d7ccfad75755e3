import PropTypes from 'prop-types';
import { ServerStore } from './ServerStore.js';

// The props the Settings dialog is drawn with, other than open and onClose;
// apart from the dialog, so that what draws it need not load the dialog.
export const settingsDialogPropTypes = {
  t: PropTypes.func.isRequired,
  setTheme: PropTypes.func.isRequired,
  userTheme: PropTypes.oneOf(['dark', 'light', 'system']),
  openConfirm: PropTypes.func.isRequired,
  DialogComponent: PropTypes.elementType,
  store: PropTypes.instanceOf(ServerStore),
};
