import { MessageTypes } from '../../shared/messages.js';
import { loadYamlText } from '../../model/pagedef/loadYamlText.js';
import { unsavedAfterOpen } from './restoredFlag.js';
import { pagePathsOf } from './pagePaths.js';
import { editorInteractionsAfter, mapsLeftWith, withoutLeftMaps } from './leftMaps.js';
import { log } from '../../shared/log.js';

export const MODEL_READY_EVENT = 'model:ready';
const PAGE_OPTIONS = ['favicon', 'locale', 'theme', 'title'];

// The new page from an add or edit answer, keeping the editor's own actions
// and triggers whenever it has them, less those of a map the answer took out.
function withEditorInteractions(def, editorDefinition, typeRegistry, blockTypes) {
  const next = { ...def };
  for (const key of ['actions', 'triggers']) {
    if (editorDefinition && Object.hasOwn(editorDefinition, key)) next[key] = editorDefinition[key];
  }
  return { ...next, ...withoutLeftMaps(next, editorDefinition, def, typeRegistry, blockTypes) };
}

// What the preview is to hold with the page `def` of an answer: what the
// interactions editor's working copy becomes with it (the page's own while
// the editor is closed, the author's unsaved edits on top of them while it
// is open), less what the maps that left the page took along.
function interactionsShownWith(def, editorDefinition, answered, ctx) {
  const left = mapsLeftWith(editorDefinition, answered, ctx.typeRegistry, ctx.blockTypes);
  return ctx.workingCopyWith?.(def, left);
}

function blockChange(message, ctx, formFollowsOnlyChanges) {
  const { response, type } = message;
  const editorDefinition = ctx.getEditorDefinition();
  ctx.preview.blocks(response, type);
  const def = withEditorInteractions(response.def, editorDefinition, ctx.typeRegistry, ctx.blockTypes);
  ctx.appState.setDefinition(def);
  const formChanges = response.blockId && (!formFollowsOnlyChanges || response.changed === true);
  if (formChanges) {
    const block = def.blocks?.find((b) => b.id === response.blockId);
    if (block) ctx.setFormValues(block);
  }
  ctx.preview.interactions({ ...response, def }, interactionsShownWith(def, editorDefinition, response.def, ctx));
}

function optionsUpdate(message, ctx) {
  const def = message.response.def;
  const editorDefinition = ctx.getEditorDefinition();
  if (PAGE_OPTIONS.every((key) => def[key] === editorDefinition[key])) return;
  const next = { ...editorDefinition };
  for (const key of PAGE_OPTIONS) {
    if (Object.hasOwn(def, key)) next[key] = def[key];
    else delete next[key];
  }
  ctx.appState.setDefinition(next);
}

function unhandled(message, ctx) {
  ctx.warn('Unhandled msg type, updating preview:', 'Response Pipeline', message.type);
  ctx.preview.blocks(message.response, message.type);
}

export const responseHandlers = {
  [MessageTypes.debug]: (message) => log.debug('[Doc Model]', message.response),
  [MessageTypes.error]: (message) => log.error('[Doc Model]:', message.response),
  [MessageTypes.modelReady]: () => document.dispatchEvent(new Event(MODEL_READY_EVENT, { bubbles: false })),
  [MessageTypes.addBlock]: (message, ctx) => blockChange(message, ctx, false),
  [MessageTypes.editBlock]: (message, ctx) => blockChange(message, ctx, true),
  [MessageTypes.openDefinition]: (message, ctx) => {
    ctx.preview.newPage();
    ctx.preview.blocks(message.response, message.type);
    ctx.appState.loadDefFile(message.response.def, {
      unsavedChanges: unsavedAfterOpen(message),
      ...pagePathsOf(message),
    });
    ctx.preview.interactions(message.response);
  },
  [MessageTypes.optionsUpdate]: optionsUpdate,
  [MessageTypes.removeBlock]: (message, ctx) => {
    ctx.preview.blocks(message.response, message.type);
    // The preview gets the editor's interactions left, not the model's copy.
    const { def: answered } = message.response;
    const editorDefinition = ctx.getEditorDefinition();
    const def = {
      ...answered,
      ...editorInteractionsAfter(editorDefinition, answered, ctx.typeRegistry, ctx.blockTypes),
    };
    ctx.preview.interactions({ ...message.response, def }, interactionsShownWith(def, editorDefinition, answered, ctx));
  },
  // The model renders with the editor's interactions now; some blocks' links
  // may have come alive or gone dead.
  [MessageTypes.interactionsUpdate]: (message, ctx) => ctx.preview.blocks(message.response, message.type),
  [MessageTypes.codeChange]: (message, ctx) => {
    if (ctx.isFeatureEnabled('codeEditor')) ctx.appState.updateDef(message.response.def);
  },
  [MessageTypes.editorUpdate]: (message, ctx) => {
    if (ctx.isFeatureEnabled('codeEditor')) showCode(ctx, message.response.def);
  },
  [MessageTypes.publish]: () => {},
};

// The code editor's text for the model's page: YAML text is loaded apart, so
// it follows the answer; answers keep their order, as all wait for one load.
function showCode(ctx, definition) {
  loadYamlText().then(
    ({ definitionToWrappedYaml }) => ctx.appState.setCode(definitionToWrappedYaml(ctx.stripMedia(definition))),
    (error) => log.error('[Response Handlers] Failed to write the code editor text:', error),
  );
}

export function handleResponse(message, ctx) {
  const handler = Object.hasOwn(responseHandlers, message.type) ? responseHandlers[message.type] : unhandled;
  handler(message, ctx);
}
