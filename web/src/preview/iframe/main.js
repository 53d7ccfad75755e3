// The preview page: the published page's run-time plus editing.
import './globals.js';
import { baseStyleSheet } from './runtime.js';
import { startScrollEffects } from './scrollStart.js';
import { extendBroker, installMapCallbacks } from './mapAdditions.js';
import { listenToEditor } from './ipc.js';
import { listenToControls } from './previewControls.js';
import { startPreview } from './startup.js';

listenToControls();
document.getElementById('base_style').textContent = baseStyleSheet;
extendBroker(window.WebMapBroker);
installMapCallbacks();
listenToEditor();
document.addEventListener('DOMContentLoaded', () => {
  startScrollEffects();
  startPreview();
});
