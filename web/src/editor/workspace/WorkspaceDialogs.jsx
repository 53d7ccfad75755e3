import PropTypes from 'prop-types';
import { DraggableDialog, PageOptions } from '../app/laterParts.js';
import { WhenWanted } from '../app/lazyPart.jsx';
import { NoticeBar } from '../layout/NoticeBar.jsx';
import { BoundSettingsDialog } from '../servers/BoundSettingsDialog.jsx';
import { useUITheme } from '../theme/useUITheme.js';
import { useWorkspace } from './WorkspaceContext.js';

// The notice bar (its state in `noticeState`) and the dialogs the toolbar opens: Page Options (its open
// flag and close in `pageOptions`, the page themes in `pageThemes`) and
// Settings (its open flag in `settingsState`, from useSettingsDialog). Page
// Options loads when it first opens (or with the editor's later parts).
export function WorkspaceDialogs({ noticeState, settingsState, pageOptions, pageThemes = null, themesDir }) {
  const { t, notices, openConfirm, modelReady, previewReady } = useWorkspace();
  const { setTheme, userTheme } = useUITheme();
  return (
    <>
      <NoticeBar state={noticeState} />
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
      <BoundSettingsDialog
        openState={settingsState}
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
  noticeState: PropTypes.object.isRequired,
  settingsState: PropTypes.object.isRequired,
  pageOptions: PropTypes.shape({ open: PropTypes.bool.isRequired, close: PropTypes.func.isRequired }).isRequired,
  pageThemes: PropTypes.object,
  themesDir: PropTypes.string.isRequired,
};
