import { MessageTypes, ModelRequests } from '../../shared/messages.js';
import { loadYamlText } from '../../model/pagedef/loadYamlText.js';
import { Notices } from './notices.js';
import { holdOutsideMedia } from './outsideMedia.js';
import { mediaFieldsOf } from './pageMediaFields.js';
import { withPagePaths } from '../messaging/pagePaths.js';
import { log } from '../../shared/log.js';

const noop = () => {};

// The pieces the page steps work with. `appState` is the value of
// useAppState; `readPage(text)` reads a page file's text as its page (or
// rejects with a PageFileError); the others default to doing nothing.
// `loadMedia(path)`, when
// given, reads a medium into the preview's media cache, and `clearMedia()`
// empties that cache as another page replaces the one shown; `isFeatureEnabled`
// is the configuration's (every feature on by default). Without the
// backend's realPaths no medium of a page file is known to lie in its
// folder, so none is read. An open's `progress` (openProgress.js) is told
// how many blocks were read and ends with the model's answer
// (`nextModelAnswer(type)` resolves with it).
function withDefaults(deps) {
  return {
    loadThemeCss: async () => undefined,
    clearMedia: noop,
    closeSidebar: noop,
    notify: noop,
    stripMedia: (definition) => definition,
    t: (_key, text) => text,
    isFeatureEnabled: () => true,
    ...deps,
  };
}

// Replaces the page by the blank page that `new_def` answers. With `send`
// off the model is not told (after a failed open it still shows the page it
// had). A failure stops the steps where it happens and is only logged.
export async function blankPageSteps(deps, { send = true } = {}) {
  const { appState, backend, sendToModel, setAppTitle, loadThemeCss, clearMedia } = withDefaults(deps);
  try {
    appState.clearMapsCache();
    if (send) clearMedia();
    const text = await backend.newDefinition();
    const { parseYaml } = await loadYamlText();
    const page = parseYaml(text)?.page;
    if (!page || typeof page !== 'object') throw new Error('The blank page holds no page');
    setAppTitle(page.title ?? '');
    appState.setCode(text);
    await loadThemeCss(page.theme, true);
    if (send) sendToModel(ModelRequests.openDefinition(page));
    appState.newBlankDef(page);
    appState.setFilePath(null);
    appState.setPublishPath(null);
    return true;
  } catch (error) {
    log.error('[useDocumentManager] Failed to create a blank page:', error);
    return false;
  }
}

// Opens a page file's text in the editor and the document model. The
// definition itself reaches the editor's state with the model's answer. A
// text that is not a page changes nothing: the current page, the model and
// the preview stay as they were, and the notice says why.
export async function openPageSteps(text, pagePath, deps) {
  const all = withDefaults(deps);
  const { appState, sendToModel, setAppTitle, loadThemeCss, closeSidebar, stripMedia, notify } = all;
  let page;
  try {
    page = await all.readPage(text);
  } catch (error) {
    if (error?.reason === 'not-yaml') log.error('Failed to parse definition:', error.detail);
    return openFailed(all, error, pagePath);
  }
  all.progress?.read(Array.isArray(page.blocks) ? page.blocks.length : 0);
  try {
    appState.clearMapsCache();
    setAppTitle(page.title ?? '');
    // Where the page's media really lead is asked while its theme loads.
    const [{ definition, outside }] = await Promise.all([
      holdOutsideMedia(page, pagePath, (paths) => all.backend.realPaths(paths), all.mediaMembers),
      loadThemeCss(page.theme, false),
    ]);
    // The model gets the definition itself rather than its YAML text to read
    // again, and renders it while the editor writes the code editor's text
    // and reads the page's media. The page's paths come back with its answer,
    // and the editor takes them with the page.
    all.clearMedia();
    const answered = all.nextModelAnswer?.(MessageTypes.openDefinition);
    sendToModel(
      withPagePaths(ModelRequests.openDefinition(definition), {
        currentFilePath: pagePath,
        publishPath: all.publishPath ?? null,
      }),
    );
    // The preview gets the page on the turn after the answer.
    const ended = () => setTimeout(() => all.progress?.end(), 0);
    Promise.resolve(answered).then(ended, ended);
    readMediaAhead(definition, all.mediaMembers, all.loadMedia);
    // Writing a large page out as YAML takes long enough to keep the model's
    // answer waiting: only done when the code editor pane is there to show it.
    if (all.isFeatureEnabled('codeEditor')) {
      const { definitionToWrappedYaml } = await loadYamlText();
      appState.setCode(definitionToWrappedYaml(stripMedia(definition)));
    }
    closeSidebar();
    if (outside.length) notify(...Notices.outsideMedia(all.t, outside));
    return true;
  } catch (error) {
    return openFailed(all, error, pagePath);
  }
}

// The blocks' media are read while the model renders the page, so that
// they are at hand when its markup goes to the preview.
function readMediaAhead(definition, mediaMembers, loadMedia) {
  if (typeof loadMedia !== 'function') return;
  for (const [holder, member] of mediaFieldsOf(definition, mediaMembers)) {
    if (member === 'filepath') Promise.resolve(loadMedia(holder.filepath)).catch(() => {});
  }
}

// Logs a failed open and tells the user why, in their words.
export function openFailed(deps, error, pagePath) {
  log.error('[useDocumentManager] Failed to open page:', error);
  deps.notify(...Notices.openFailed(deps.t, error, pagePath));
  return false;
}
