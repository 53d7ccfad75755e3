import { MessageTypes } from '../../shared/messages.js';

const DEFAULT_TITLE = 'New Page';
const DEFAULT_THEME = 'default';

// A page with no blocks still counts as changed once its title, its theme or
// its page icon differ from a new page's.
export function differsFromDefaultPage(definition) {
  return definition.title !== DEFAULT_TITLE || definition.theme !== DEFAULT_THEME || Boolean(definition.favicon);
}

export function hasBlocks(definition) {
  return Array.isArray(definition?.blocks) && definition.blocks.length > 0;
}

const originalType = (message) => message?.response?.originalMessage?.type;

// The answer to opening a whole page, directly or as its follow-up.
export function isOpenAnswer(message) {
  return (
    message.type === MessageTypes.openDefinition ||
    (message.type === MessageTypes.editorUpdate && originalType(message) === MessageTypes.openDefinition)
  );
}

// A follow-up "editor_update" that leaves the unsaved flag alone: all but
// those following a code-editor change.
export function isPassiveEditorUpdate(message) {
  return message.type === MessageTypes.editorUpdate && originalType(message) !== MessageTypes.codeChange;
}
