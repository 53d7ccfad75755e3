// Globals the page run-time and the editing scripts share. The published page
// fills pageActions and pageTriggers from its head; here the editor's
// messages fill them.
import { sendToEditor } from './editorChannel.js';
import { restartTriggerManager } from './triggerManagerAdditions.js';
import { FrameAnnouncements, PreviewActions, PreviewAuthorReports } from '../../shared/messages.js';
import { log } from '../../shared/log.js';

window.pageActions = {};
window.pageTriggers = {};
window.triggeredOnce = new Set();

// The page's open reports to the editor (anchors, map layers, missing
// triggers): any script of the page can call it, and a forged report changes
// nothing the author saves and opens nothing. It carries no action of the
// author's (those come only from the preview's own controls), no report the
// preview makes of the author's input on a map (zooms, marker clicks: they
// go out only through the preview's own sender), and no announcement of the
// document's. The check is bound now, before page script could patch what
// it uses.
const notByPageScript = Set.prototype.has.bind(
  new Set([...PreviewActions, ...PreviewAuthorReports, ...Object.values(FrameAnnouncements)]),
);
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
