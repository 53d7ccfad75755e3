import PropTypes from 'prop-types';
import { DraggableDialog, PageOptions } from '../app/laterParts.js';
import { WhenWanted } from '../app/lazyPart.jsx';
import { useUITheme } from '../theme/useUITheme.jsx';
import { useWorkspace } from './WorkspaceContext.js';

// The notice bar and the dialogs the toolbar opens: Page Options (its open
// flag and close in `pageOptions`, the page themes in `pageThemes`) and
// Settings (the bound dialog of useSettingsDialog). Page Options loads when it
// first opens (or with the editor's later parts).
export function WorkspaceDialogs({ Snackbar, SettingsDialog, pageOptions, pageThemes = null, themesDir }) {
  const { t, notices, openConfirm, modelReady, previewReady } = useWorkspace();
  const { setTheme, userTheme } = useUITheme();
  return (
    <>
      <Snackbar />
      <WhenWanted
        part={PageOptions}
        wanted={pageOptions.open}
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
