import { parse, stringify } from 'yaml';
import { ModelRequests } from '../../shared/messages.js';
import { pageYaml } from '../state/blankDefinition.js';
import { parseDefinitionFile } from './parsePageFile.js';
import { Notices } from './notices.js';
import { holdOutsideMedia } from './outsideMedia.js';

const noop = () => {};

// The pieces the page steps work with. `appState` is the value of
// useAppState; the others default to doing nothing.
function withDefaults(deps) {
  return {
    loadThemeCss: async () => undefined,
    closeSidebar: noop,
    notify: noop,
    stripMedia: (definition) => definition,
    t: (_key, text) => text,
    ...deps,
  };
}

// Replaces the page by the blank page that `new_def` answers. With `send`
// off the model is not told (after a failed open it still shows the page it
// had). A failure stops the steps where it happens and is only logged.
export async function blankPageSteps(deps, { send = true } = {}) {
  const { appState, backend, sendToModel, setAppTitle, loadThemeCss } = withDefaults(deps);
  try {
    appState.clearMapsCache();
    const text = await backend.newDefinition();
    const page = parse(text)?.page;
    if (!page || typeof page !== 'object') throw new Error('The blank page holds no page');
    setAppTitle(page.title ?? '');
    appState.setCode(text);
    await loadThemeCss(page.theme, true);
    if (send) sendToModel(ModelRequests.openDefinition(text));
    appState.newBlankDef(page);
    appState.setFilePath(null);
    appState.setPublishPath(null);
    return true;
  } catch (error) {
    console.error('[useDocumentManager] Failed to create a blank page:', error);
    return false;
  }
}

// Opens a page file's text in the editor and the document model. The
// definition itself reaches the editor's state with the model's answer. When
// anything fails the editor is left with a blank page, not sent to the model.
export async function openPageSteps(text, pagePath, deps) {
  const all = withDefaults(deps);
  const { appState, sendToModel, setAppTitle, loadThemeCss, closeSidebar, stripMedia, notify } = all;
  try {
    appState.clearMapsCache();
    const { definition, outside } = holdOutsideMedia(parseDefinitionFile(text, pagePath), pagePath);
    setAppTitle(definition.title ?? '');
    appState.setCode(pageYaml(stripMedia(definition)));
    await loadThemeCss(definition.theme, false);
    sendToModel(ModelRequests.openDefinition(stringify(definition)));
    closeSidebar();
    appState.setFilePath(pagePath);
    appState.setPublishPath(null);
    if (outside.length) notify(...Notices.outsideMedia(all.t, outside));
    return true;
  } catch (error) {
    console.error('[useDocumentManager] Failed to open page:', error);
    notify(...Notices.openFailed(all.t));
    await blankPageSteps(all, { send: false });
    return false;
  }
}
