// The preview page: the published page's run-time plus editing.
import { watchAuthorInput } from './authorInput.js';
import './globals.js';
import { baseStyleSheet } from './runtime.js';
import { startScrollEffects } from './scrollStart.js';
import { extendBroker, installMapCallbacks, reportMarkerClicks } from './mapAdditions.js';
import { pickOnAuthorClicks } from './mapRequests.js';
import { listenToEditor } from './ipc.js';
import { listenToControls } from './previewControls.js';
import { watchBlockHover } from './editControls.js';
import { startPreview } from './startup.js';

// Before any page content runs: the author's own input is told apart from
// whatever scripts do, and only the author's clicks work the controls.
watchAuthorInput();
listenToControls();
watchBlockHover();
document.getElementById('base_style').textContent = baseStyleSheet;
extendBroker(window.WebMapBroker);
pickOnAuthorClicks(window.WebMapBroker);
reportMarkerClicks(window.WebMapBroker);
installMapCallbacks();
listenToEditor();
document.addEventListener('DOMContentLoaded', () => {
  startScrollEffects();
  startPreview();
});
