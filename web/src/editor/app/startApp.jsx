import { createRoot } from 'react-dom/client';
import { AppTree } from './AppTree.jsx';
import { createInitialState, normaliseLocale, withCodeText } from '../state/initialState.js';
import { isValidStartPath } from '../startup/startPath.js';
import { t } from '../i18n/translate.js';
import { buildConfigValue } from '../config/configValue.js';
import { openWindowSettings } from '../settings/openSettings.js';
import { splitLimits } from '../settings/windowSettings.js';
import { createSessionCopy, readSessionCopy } from '../state/sessionCopy.js';
import { COMMAND } from '../../platform/names.js';
import { log } from '../../shared/log.js';

const clientWidthOf = (element) => element.ownerDocument.documentElement.clientWidth;
const errorText = (error) => (error instanceof Error ? error.message : String(error));

// Asks the shell for the command line, the configuration, the locale and its
// copy of the editor's state, and opens the window settings, then renders the editor into `rootElement`. When any of that fails, a one-line
// message replaces the page and nothing else starts.
// `blocks`: the block types (blocks/blockEditorRegistry.js), handed in by
// the editor's entry.
/**
 * @param {{shell: object, rootElement: HTMLElement, moduleUrl: string, createWorker?: (url: string) => Worker,
 *   prestarted?: object, blocks: import('../blocks/blockEditorRegistry.js').BlockEditorRegistry,
 *   render?: (rootElement: HTMLElement, element: import('react').ReactNode) => void}} options
 */
export async function startApp({
  shell,
  rootElement,
  moduleUrl,
  createWorker,
  prestarted,
  blocks,
  render = defaultRender,
}) {
  let initialState;
  let config;
  let windowSettings;
  let sessionCopy;
  try {
    const configAnswer = shell.invoke(COMMAND.loadConfig);
    // The settings store opens beside the rest, so that the first drawing
    // is the workspace itself; it always gives settings (see openSettings.js).
    const settingsAnswer = configAnswer.then((document) =>
      openWindowSettings(shell.loadStore, splitLimits(document.view, clientWidthOf(rootElement)), t),
    );
    const [cliArgs, configDocument, locale, settings, copy] = await Promise.all([
      shell.invoke(COMMAND.getCliArgs),
      configAnswer,
      shell.invoke(COMMAND.getSystemLocale),
      settingsAnswer,
      readSessionCopy(shell.invoke),
    ]);
    sessionCopy = createSessionCopy(shell.invoke, copy);
    windowSettings = settings;
    config = configDocument;
    initialState = createInitialState(config, normaliseLocale(locale));
    if (buildConfigValue(config, initialState.env).isFeatureEnabled('codeEditor')) {
      initialState = await withCodeText(initialState);
    }
    if (cliArgs.length > 0) {
      if (isValidStartPath(cliArgs[0])) {
        initialState.openOnStart = cliArgs[0];
      } else {
        log.error('Invalid file parameter specified as first arg:', cliArgs[0]);
      }
    }
  } catch (error) {
    log.error('Error starting app:', error);
    rootElement.textContent = `Error starting app: ${errorText(error)}`;
    return;
  }
  render(
    rootElement,
    <AppTree
      shell={shell}
      config={config}
      initialState={initialState}
      sessionCopy={sessionCopy}
      moduleUrl={moduleUrl}
      createWorker={createWorker}
      prestarted={prestarted}
      blocks={blocks}
      windowSettings={windowSettings}
      t={t}
    />,
  );
}

function defaultRender(rootElement, element) {
  createRoot(rootElement).render(element);
}
