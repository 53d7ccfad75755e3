// Globals the page run-time and the editing scripts share. The published page
// fills pageActions and pageTriggers from its head; here the editor's
// messages fill them.
import { postToEditor } from './editorOrigin.js';
import { restartTriggerManager } from './triggerManagerAdditions.js';

window.pageActions = {};
window.pageTriggers = {};
window.triggeredOnce = new Set();

window.sendToMain = (command, data = {}) => postToEditor({ ...data, command });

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
