// Globals the page run-time and the editing scripts share. The published page
// fills pageActions and pageTriggers from its head; here the editor's
// messages fill them.
import { sendToEditor } from './editorChannel.js';
import { restartTriggerManager } from './triggerManagerAdditions.js';
import { FrameAnnouncements, PreviewActions } from '../../shared/messages.js';
import { log } from '../../shared/log.js';

window.pageActions = {};
window.pageTriggers = {};
window.triggeredOnce = new Set();

// The page's reports to the editor (anchors, map layers, resolutions, ...).
// Any script of the page can call it, so it carries no action of the
// author's (those come only from the preview's own controls) and no
// announcement of the document's. The check is bound now, before page
// script could patch what it uses.
const notByPageScript = Set.prototype.has.bind(new Set([...PreviewActions, ...Object.values(FrameAnnouncements)]));
window.sendToMain = (command, data = {}) => {
  if (notByPageScript(command)) {
    log.warn('[Preview] not sent to the editor:', command);
    return;
  }
  sendToEditor({ ...data, command });
};

window.setPageActions = (actions) => {
  window.pageActions = actions;
};

window.setPageTriggers = (triggers) => {
  window.pageTriggers = triggers;
  restartTriggerManager();
};

// The context menu is off for the whole document.
function noContextMenu() {
  document.addEventListener('contextmenu', (event) => event.preventDefault());
}
if (document.readyState === 'loading') document.addEventListener('DOMContentLoaded', noContextMenu);
else noContextMenu();
