import { invoke } from './platform/invoke.js';
import { listen } from './platform/event.js';
import { load as loadStore } from './platform/store.js';
import { setTitle } from './platform/window.js';
import { getVersion } from './platform/app.js';
import { COMMAND, SERVICE } from './platform/names.js';
import { prestartModel } from './editor/worker/prestartModel.js';
import { startModelEarly } from './editor/app/startModelEarly.js';
import { answerEarly } from './editor/app/answerEarly.js';
import { SETTINGS_STORE } from './editor/settings/windowSettings.js';
import { blockTypeRegistry } from './blocks/registry.js';

// The editor's entry: starts the document-model worker and asks the shell for
// the command line, the configuration, the locale, its copy of the editor's
// state and the settings store at once, hands the model its configuration and templates as they come, then
// loads the editor and runs the start-up sequence with the shell's services
// from the platform layer. The editor's code is read in one long task that
// holds every answer back: it is imported only once the model has what it
// needs, so that the model gets ready while the editor's code is read.
const prestarted = prestartModel(import.meta.url);
const shell = {
  invoke: answerEarly(invoke, [
    [COMMAND.getCliArgs],
    [COMMAND.loadConfig],
    [COMMAND.getSystemLocale],
    [SERVICE.sessionRead],
  ]),
  listen,
  loadStore: answerEarly(loadStore, [[SETTINGS_STORE]]),
  setTitle,
  getVersion,
};
const modelStarting = startModelEarly(
  prestarted,
  shell.invoke.peek(COMMAND.loadConfig),
  (name) => invoke(COMMAND.openTemplate, { name }),
  blockTypeRegistry,
);
modelStarting
  .then(() => import('./editorApp.jsx'))
  .then(({ startApp }) => {
    startApp({ shell, rootElement: document.getElementById('root'), moduleUrl: import.meta.url, prestarted });
  });
