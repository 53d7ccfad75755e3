import { ModelRequests } from '../../shared/messages.js';

const LOG = '[usePageTheme]';
const failureMessage = (error) => (error instanceof Error ? error.message : String(error?.message ?? error));

// Reads page themes and hands their CSS to the document model. The loading
// mark lets a second request for the theme being read return at once; a
// request for another theme goes ahead with a warning, and the last answer
// to arrive wins.
// deps: readThemeFile(name) -> {content, error}, getThemesDir(),
// getDefinition(), getPreviousTheme() (the page's theme as last drawn, or
// undefined), sendToModel(message), notifyWarning(text), notifyError(text).
export function createThemeCssLoader(deps) {
  let css = '';
  let loading = null;

  async function read(name) {
    if (!name || !deps.getThemesDir()) return '';
    try {
      const answer = await deps.readThemeFile(name);
      if (answer?.error) {
        console.warn(`${LOG} load theme error:`, answer.error);
        deps.notifyWarning(String(answer.error));
        return '';
      }
      return answer?.content || '';
    } catch (error) {
      console.error('Failed to read theme CSS:', error);
      deps.notifyError(`Failed to load theme: ${failureMessage(error)}`);
      return '';
    }
  }

  async function loadThemeCss(name, force = false) {
    if (!force) {
      if (name === deps.getPreviousTheme() && css) return css;
      if (name === loading) return css;
    }
    if (loading !== null && loading !== name) {
      console.warn(`${LOG} Request to load theme '${name}' while loading '${loading}'`);
    }
    loading = name;
    const text = await read(name);
    loading = null;
    if (!text) {
      console.warn(`${LOG} Theme '${name}' not found`);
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
