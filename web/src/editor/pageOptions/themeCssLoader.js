import { ModelRequests } from '../../shared/messages.js';
import { log } from '../../shared/log.js';

const LOG = '[usePageTheme]';
const failureMessage = (error) => (error instanceof Error ? error.message : String(error?.message ?? error));

// Reads page themes and hands their CSS to the document model. A second
// request for the theme being read waits for that read, so that whoever asked
// sends the model its next request only after the theme's own; a request for
// another theme goes ahead with a warning, and the last answer to arrive wins.
// deps: readThemeFile(name) -> {content, error}, getThemesDir(),
// getDefinition(), getPreviousTheme() (the page's theme as last drawn, or
// undefined), sendToModel(message), notifyWarning(text), notifyError(text).
export function createThemeCssLoader(deps) {
  let css = '';
  let loading = null;
  let running = null;

  async function read(name) {
    if (!name || !deps.getThemesDir()) return '';
    try {
      const answer = await deps.readThemeFile(name);
      if (answer?.error) {
        log.warn(`${LOG} load theme error:`, answer.error);
        deps.notifyWarning(String(answer.error));
        return '';
      }
      return answer?.content || '';
    } catch (error) {
      log.error('Failed to read theme CSS:', error);
      deps.notifyError(`Failed to load theme: ${failureMessage(error)}`);
      return '';
    }
  }

  async function loadThemeCss(name, force = false) {
    if (!force) {
      if (name === deps.getPreviousTheme() && css) return css;
      if (name === loading) return running;
    }
    if (loading !== null && loading !== name) {
      log.warn(`${LOG} Request to load theme '${name}' while loading '${loading}'`);
    }
    loading = name;
    const load = readAndSend(name);
    running = load;
    return load;
  }

  async function readAndSend(name) {
    const text = await read(name);
    if (loading === name) loading = null;
    if (!text) {
      log.warn(`${LOG} Theme '${name}' not found`);
      return '';
    }
    css = text;
    deps.sendToModel(ModelRequests.updateTheme(text, { ...deps.getDefinition(), theme: name }));
    return text;
  }

  return {
    loadThemeCss,
    currentCss: () => css,
    // Hands a CSS text to the model with the current page.
    sendCss: (text) => deps.sendToModel(ModelRequests.updateTheme(text, deps.getDefinition())),
  };
}
