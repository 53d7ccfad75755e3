import PropTypes from 'prop-types';
import { PageOptions } from '../pageOptions/index.js';
import { useUITheme } from '../theme/index.js';
import { DraggableDialog } from '../layout/index.js';
import { useWorkspace } from './WorkspaceContext.js';

// The notice bar and the dialogs the toolbar opens: Page Options (its open
// flag and close in `pageOptions`, the page themes in `pageThemes`) and
// Settings (the bound dialog of useSettingsDialog).
export function WorkspaceDialogs({ Snackbar, SettingsDialog, pageOptions, pageThemes = null, themesDir }) {
  const { t, notices, openConfirm, modelReady, previewReady } = useWorkspace();
  const { setTheme, userTheme } = useUITheme();
  return (
    <>
      <Snackbar />
      <PageOptions
        t={t}
        open={pageOptions.open}
        onClose={pageOptions.close}
        themesDir={themesDir}
        notify={notices.notify}
        modelReady={modelReady}
        previewReady={previewReady}
        pageThemes={pageThemes ?? undefined}
      />
      <SettingsDialog
        t={t}
        setTheme={setTheme}
        userTheme={userTheme}
        openConfirm={openConfirm}
        DialogComponent={DraggableDialog}
      />
    </>
  );
}

WorkspaceDialogs.propTypes = {
  Snackbar: PropTypes.elementType.isRequired,
  SettingsDialog: PropTypes.elementType.isRequired,
  pageOptions: PropTypes.shape({ open: PropTypes.bool.isRequired, close: PropTypes.func.isRequired }).isRequired,
  pageThemes: PropTypes.object,
  themesDir: PropTypes.string.isRequired,
};
