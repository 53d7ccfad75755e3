// The editor's code (its first chunk, "assets/editor.js"), imported by the
// page's entry (main.jsx): the editor, given the block types.
import { startApp as startEditor } from './editor/app/startApp.jsx';
import { blockEditorRegistry } from './blocks/editorRegistry.js';

/** @param {Omit<Parameters<typeof startEditor>[0], 'blocks'>} options */
export function startApp(options) {
  return startEditor({ ...options, blocks: blockEditorRegistry });
}
