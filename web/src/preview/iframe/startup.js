// What the preview does once its document has been parsed. The page
// run-time's own start-up (trigger manager, scroll effects) has run by then.
import { extendTriggerManager, watchForTriggerLinks } from './triggerManagerAdditions.js';
import { showWelcome } from './welcome.js';
import { sendPageAnchors } from './pageAnchors.js';
import { watchBodyForControls } from './editControls.js';
import { startHandlingMessages } from './ipc.js';
import { sendToEditor } from './editorChannel.js';
import { FrameAnnouncements } from '../../shared/messages.js';
import { log } from '../../shared/log.js';

export function startPreview() {
  extendTriggerManager(window.triggerManager);
  if (document.body) sendToEditor({ command: FrameAnnouncements.domReady });
  else log.error('No body element found, cannot initialise scroll handler');
  watchForTriggerLinks();
  showWelcome();
  sendPageAnchors();
  watchBodyForControls();
  startHandlingMessages();
}
