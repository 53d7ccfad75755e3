import { startApp } from './editor/app/startApp.jsx';
import { invoke } from './platform/invoke.js';
import { listen } from './platform/event.js';
import { load as loadStore } from './platform/store.js';
import { setTitle } from './platform/window.js';
import { getVersion } from './platform/app.js';

// The editor's entry: the shell's services from the platform layer, then the
// start-up sequence.
startApp({
  shell: { invoke, listen, loadStore, setTitle, getVersion },
  rootElement: document.getElementById('root'),
  moduleUrl: import.meta.url,
});
