import { useBlockForms } from '../blocks/useBlockForms.jsx';
import { documentSlots } from '../documents/documentSlots.js';
import { CodeEditorPane } from '../code/CodeEditorPane.jsx';
import { PageOptions, usePageThemes } from '../pageOptions/index.js';

// The parts of the editor plugged into the workspace (see slots.js for what
// each one is); those not listed keep their stand-ins.
export const workspaceSlots = Object.freeze({
  ...documentSlots,
  useBlockForms,
  CodeEditor: CodeEditorPane,
  PageOptionsDialog: PageOptions,
  usePageThemes,
});
