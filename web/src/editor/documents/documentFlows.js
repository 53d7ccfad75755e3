import { loadYamlText } from '../../model/pagedef/loadYamlText.js';
import { askConfirm } from './askConfirm.js';
import { completeChosenPath } from './chosenFileName.js';
import { openDialogOptions, publishDialogOptions, saveDialogOptions } from './fileDialogs.js';
import { Notices } from './notices.js';
import { openPageByPath, openPageWithDialog } from './openPageFile.js';
import { blankPageSteps } from './pageSteps.js';
import { readPageText } from './parsePageFile.js';
import { publishToFile } from './publishPage.js';
import { writePageAndMedia } from './writePage.js';
import { nextModelAnswer } from '../messaging/nextModelAnswer.js';
import { log } from '../../shared/log.js';

// Logs a failed operation and tells the user with its notice.
function reportFailure(d, logText, notice, error) {
  log.error(logText, error);
  d.notify(...notice(d.t));
}

const failedSave = (error) => ({
  saved: false,
  copied: false,
  mediaWarnings: [],
  errors: [error instanceof Error ? error.message : String(error)],
});

// The editor's document operations. `getDeps()` answers the current pieces:
//   appState       the value of useAppState (paths, flag and setters)
//   backend        the backend access object
//   broker         the message broker (model requests and listeners)
//   dialogs        {open, save}: file dialogs answering a path or null
//   notify         the notice bar's setSnackbarMessage(message, options)
//   dismissNotice  the notice bar's dismissSnackbar(message), optional
//   openConfirm    the confirmation dialog's opener
//   mediaMembers   the block members that hold media (the block type
//                  registry's MEDIA_MEMBERS, see pageMediaFields.js)
//   setAppTitle, stripMedia, t, and optionally loadThemeCss(name, forced),
//   closeSidebar(), clearFormValues(), setPublishing(busy) (told when a
//   publish starts and ends; one runs at a time), holdsUnsavedWork()
//   (whether the sidebar holds edits the page lacks)
// Read at each call, so the operations always see the latest state.
export function createDocumentFlows(getDeps) {
  const deps = () => {
    const d = getDeps();
    return {
      sendToModel: (message) => d.broker.sendToModel(message),
      loadMedia: (path) => d.broker.mediaManager?.loadMedia(path),
      clearMedia: () => d.broker.mediaManager?.clear(),
      nextModelAnswer: (type) => nextModelAnswer(d.broker, type),
      readPage: (text) => readPageText(d.broker, text),
      ...d,
    };
  };

  // closeFormAndSidebar defaults to closing the sidebar.
  async function newPage(closeFormAndSidebar = undefined, unsavedChanges = deps().appState.unsavedChanges) {
    const d = deps();
    if (unsavedChanges) {
      const yes = await askConfirm(d.openConfirm, {
        title: d.t('page.new.confirm.title', 'Create new page'),
        message: d.t('page.new.confirm.message', 'Create new page and discard unsaved changes?'),
      });
      if (!yes) return false;
      (closeFormAndSidebar ?? d.closeSidebar ?? (() => {}))();
      d.clearFormValues?.();
      return blankPageSteps(d);
    }
    d.clearFormValues?.();
    const done = await blankPageSteps(d);
    if (done) d.notify(...Notices.newPage(d.t));
    return done;
  }

  // `publishPath`: where the page was published to, kept (a page opened
  // again after a restart); otherwise an opened page has none.
  function openDefinition(path, { publishPath = null } = {}) {
    const d = deps();
    return path ? openPageByPath(path, { ...d, publishPath }) : openPageWithDialog(d, openDialogOptions(d.t));
  }

  // The toolbar's Open: opening replaces the page, so with unsaved changes
  // (of the page or of an unsubmitted block form) it asks first.
  async function openPage(unsavedChanges = deps().appState.unsavedChanges) {
    const d = deps();
    if (unsavedChanges) {
      const yes = await askConfirm(d.openConfirm, {
        title: d.t('page.open.confirm.title', 'Open page'),
        message: d.t('page.open.confirm.message', 'Open another page and discard unsaved changes?'),
      });
      if (!yes) return false;
    }
    const opened = await openDefinition();
    if (opened) d.clearFormValues?.();
    return opened;
  }

  // Writes the page to `path`; resolves with the save result, or null when
  // the save failed (the file path and the unsaved flag then stay).
  async function saveTo(path, definition, { chosen }) {
    const d = deps();
    try {
      let result;
      try {
        const { definitionToYaml } = await loadYamlText();
        result = await writePageAndMedia(
          definitionToYaml(d.stripMedia(definition)),
          path,
          d.backend,
          d.mediaMembers,
          d.appState.currentFilePath,
        );
      } catch (error) {
        if (!chosen) throw error;
        log.error('While saving file: ', error);
        result = failedSave(error);
      }
      if (!result.saved) throw new Error(result.errors.join('; '));
      if (result.mediaWarnings.length > 0) log.warn('Save completed with media warnings:', result.mediaWarnings);
      else if (result.errors.length > 0) log.warn('Save completed with errors:', result.errors);
      // Edits the sidebar still holds are not in the file: the page stays
      // marked unsaved, and the notice says why.
      const editsLeftOpen = Boolean(d.holdsUnsavedWork?.());
      d.notify(...Notices.saved(d.t, { ...result, editsLeftOpen }, path));
      if (path !== d.appState.currentFilePath) d.appState.setFilePath(path);
      d.appState.setUnsavedChanges(editsLeftOpen);
      return chosen ? { ...result, cancel: false, filepath: path } : result;
    } catch (error) {
      reportFailure(d, 'Error saving page:', Notices.saveFailed, error);
      return null;
    }
  }

  async function saveWithDialog(definition) {
    const d = deps();
    let path;
    try {
      path = await d.dialogs.save(saveDialogOptions(d.t));
      if (path) path = await completeChosenPath(path, 'folvaren', d);
    } catch (error) {
      reportFailure(d, 'Error saving page:', Notices.saveFailed, error);
      return null;
    }
    if (!path) return { cancel: true };
    return saveTo(path, definition, { chosen: true });
  }

  function saveContent(definition) {
    const path = deps().appState.currentFilePath;
    return path ? saveTo(path, definition, { chosen: false }) : saveWithDialog(definition);
  }

  let publishing = false;
  function setPublishing(d, busy) {
    publishing = busy;
    d.setPublishing?.(busy);
  }

  async function publishTo(path, definition) {
    const d = deps();
    try {
      const warnings = await publishToFile(path, definition, d);
      if (warnings.length > 0) log.warn('Publish completed with warnings:', warnings);
      d.notify(...Notices.published(d.t, path, warnings));
      return true;
    } catch (error) {
      reportFailure(d, 'While publishing page: ', Notices.publishFailed, error);
      return false;
    }
  }

  // One publish at a time: a request while one runs is turned away.
  async function publishOnce(definition, choosePath) {
    if (publishing) return false;
    const d = deps();
    setPublishing(d, true);
    try {
      const path = await choosePath(d);
      return path ? await publishTo(path, definition) : false;
    } finally {
      setPublishing(deps(), false);
    }
  }

  // The chosen file is remembered at once, before the page is written.
  async function choosePublishPath(d) {
    let path;
    try {
      path = await d.dialogs.save(publishDialogOptions(d.t, d.appState.currentFilePath));
      if (path) path = await completeChosenPath(path, 'html', d);
    } catch (error) {
      reportFailure(d, 'While publishing page: ', Notices.publishFailed, error);
      return null;
    }
    if (!path) return null;
    d.appState.setPublishPath(path);
    return path;
  }

  const publishWithDialog = (definition) => publishOnce(definition, choosePublishPath);

  function publishToDisk(definition) {
    return publishOnce(definition, (d) => d.appState.publishPath || choosePublishPath(d));
  }

  return {
    newPage,
    openDefinition,
    openPage,
    saveContent,
    saveContentAs: saveWithDialog,
    publishToDisk,
    publishAs: publishWithDialog,
  };
}
