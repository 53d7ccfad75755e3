// What the document model needs for the preview tests: the templates, the
// preview command of each answer, and a small page.
import { previewCommandFor } from '../../../web/src/shared/messages.js';
import { assembleTemplate, BLOCK_TEMPLATE_NAMES } from '../../../templates/assemble.mjs';

export const TEMPLATES = Object.fromEntries(
  ['head', 'page', ...BLOCK_TEMPLATE_NAMES].map((name) => [name, assembleTemplate(name)]),
);
// The editor's own mapping from answer type to preview command.
export const COMMANDS = Object.fromEntries(
  ['open_definition', 'add_block', 'edit_block', 'remove_block', 'move_block_up', 'move_block_down'].map((type) => [
    type,
    previewCommandFor(type),
  ]),
);
// A page with a header and a footer around one text block.
export const DEFINITION = `page:
  title: Dune trail
  blocks:
    - type: header
      title: Dunes
    - type: centred
      content: "Sand as far as the eye can see."
    - type: footer
      content: "Made by the sea"
`;
