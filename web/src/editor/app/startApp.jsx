import { createRoot } from 'react-dom/client';
import { AppTree } from './AppTree.jsx';
import { createInitialState, normaliseLocale } from '../state/initialState.js';
import { isValidStartPath } from '../startup/startPath.js';
import { t } from '../i18n/translate.js';
import { COMMAND } from '../../platform/names.js';
import { log } from '../../shared/log.js';

const errorText = (error) => (error instanceof Error ? error.message : String(error));

// Asks the shell for the command line, the configuration and the locale, then
// renders the editor into `rootElement`. When any of that fails, a one-line
// message replaces the page and nothing else starts.
/**
 * @param {{shell: object, rootElement: HTMLElement, moduleUrl: string, createWorker?: () => Worker,
 *   render?: (rootElement: HTMLElement, element: import('react').ReactNode) => void}} options
 */
export async function startApp({ shell, rootElement, moduleUrl, createWorker, render = defaultRender }) {
  let initialState;
  let config;
  try {
    const [cliArgs, configDocument, locale] = await Promise.all([
      shell.invoke(COMMAND.getCliArgs),
      shell.invoke(COMMAND.loadConfig),
      shell.invoke(COMMAND.getSystemLocale),
    ]);
    config = configDocument;
    initialState = createInitialState(config, normaliseLocale(locale));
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
      moduleUrl={moduleUrl}
      createWorker={createWorker}
      t={t}
    />,
  );
}

function defaultRender(rootElement, element) {
  createRoot(rootElement).render(element);
}
