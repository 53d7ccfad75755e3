import equal from 'fast-deep-equal';
import { MessageTypes } from '../../shared/messages.js';
import { differsFromDefaultPage, hasBlocks, isOpenAnswer, isPassiveEditorUpdate } from './pageChanges.js';
import { unsavedAfterOpen } from './restoredFlag.js';
import { editorInteractionsAfter } from './leftMaps.js';

const NO_DEFINITION_UPDATE = new Set([MessageTypes.openDefinition, MessageTypes.publish, MessageTypes.updateTheme]);
const QUIET_TYPES = new Set([MessageTypes.debug, MessageTypes.modelReady]);

// The last step for every answer: the unsaved flag and the editor's copy of
// the page. The page's actions and triggers stay the editor's own, less
// those of a map that left the page with the answer; only a page typed in
// the code editor brings its own.
export function exitMiddleware(message, editorDefinition, { appState, debug, typeRegistry, blockTypes }) {
  const def = message.response?.def;
  if (!def) {
    if (!QUIET_TYPES.has(message.type)) debug('Early return, no definition present:', 'Exit Middleware', message.type);
    return;
  }
  // The model took the editor's own interactions: nothing of the page changed.
  if (message.type === MessageTypes.interactionsUpdate) return;
  const differs = !equal(def, editorDefinition);

  if (isOpenAnswer(message)) {
    appState.setUnsavedChanges(unsavedAfterOpen(message));
  } else if (!isPassiveEditorUpdate(message) && differs && Array.isArray(def.blocks)) {
    appState.setUnsavedChanges(hasBlocks(def) || differsFromDefaultPage(def));
  }

  if (!differs || NO_DEFINITION_UPDATE.has(message.type) || isOpenAnswer(message)) return;
  const typed = message.type === MessageTypes.codeChange;
  const kept = typed ? def : { ...def, ...editorInteractionsAfter(editorDefinition, def, typeRegistry, blockTypes) };
  appState.setDefinition(kept);
  if (hasBlocks(kept) || differsFromDefaultPage(kept)) appState.updateDef(kept);
}
