// What the document model needs for the preview tests: the templates, the
// preview command of each answer, and a small page.
import { previewCommandFor } from '../../../web/src/model/messages.js';
import { assembleTemplate, BLOCK_TEMPLATE_NAMES } from '../../../templates/assemble.mjs';

export const TEMPLATES = Object.fromEntries(['head', 'page', ...BLOCK_TEMPLATE_NAMES].map((name) => [name, assembleTemplate(name)]));
// The editor's own mapping from answer type to preview command.
export const COMMANDS = Object.fromEntries(
  ['open_definition', 'add_block', 'edit_block', 'remove_block', 'move_block_up', 'move_block_down']
    .map((type) => [type, previewCommandFor(type)]),
);
export const DEFINITION = [
  'page:',
  '  title: Harbour walk',
  '  locale: en-GB',
  '  blocks:',
  '    - type: header',
  '      title: Harbour',
  '    - type: centred',
  '      content: "## Quay\\n\\nWalk along the quay."',
  '    - type: footer',
  '      content: "Made in the harbour"',
].join('\n');
