import { invoke } from './platform/invoke.js';
import { listen } from './platform/event.js';
import { load as loadStore } from './platform/store.js';
import { setTitle } from './platform/window.js';
import { getVersion } from './platform/app.js';
import { prestartWorker } from './editor/worker/prestartWorker.js';

// The editor's entry: starts the document-model worker at once, then loads
// the editor (its own module, so that the worker's script loads and runs
// while the editor's is read) and runs the start-up sequence with the shell's
// services from the platform layer.
const createWorker = prestartWorker(import.meta.url);
import('./editor/app/startApp.jsx').then(({ startApp }) => {
  startApp({
    shell: { invoke, listen, loadStore, setTitle, getVersion },
    rootElement: document.getElementById('root'),
    moduleUrl: import.meta.url,
    createWorker,
  });
});
