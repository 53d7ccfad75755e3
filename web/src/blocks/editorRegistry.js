// The editor's parts of each block type (web/src/blocks/<role>/editor.js),
// kept apart from registry.js so that the model worker never loads React.
//
// A block type's editor module exports:
//   Form      the sidebar form component, or null for a type without one
//   convert   form values -> block, or null to pass the values unchanged
//   card      the Add Block card: {key (translation key part), title,
//             description, Icon}; disabled while the page holds a block of
//             a `pinned` type
//   Skeleton  the shape drawn while a block is being added ({animation,
//             role} props), or null
import * as banner from './banner/editor.js';
import * as bgImage from './bgImage/editor.js';
import * as bgVideo from './bgVideo/editor.js';
import * as centred from './centred/editor.js';
import * as footer from './footer/editor.js';
import * as header from './header/editor.js';
import * as sidetext from './sidetext/editor.js';
import * as spacer from './spacer/editor.js';
import * as textColumns from './textColumns/editor.js';
import * as webmap from './webmap/editor.js';
import { blockTypeOf } from './registry.js';

// Editor parts by the role of their block type module.
export const BLOCK_EDITORS = Object.freeze({
  banner,
  bgImage,
  bgVideo,
  centred,
  footer,
  header,
  sidetext,
  spacer,
  textColumns,
  webmap,
});

// The editor parts of a block type module's role, or undefined.
export function blockEditorOf(role) {
  return Object.hasOwn(BLOCK_EDITORS, role) ? BLOCK_EDITORS[role] : undefined;
}

// The editor parts of the block type identified by `type` in the configured
// map `blockTypes`, or undefined.
export function blockEditorForType(type, blockTypes) {
  const module = blockTypeOf(type, blockTypes);
  return module ? blockEditorOf(module.role) : undefined;
}

// The form component for `type`, or null for a type without one.
export function formFor(type, blockTypes) {
  return blockEditorForType(type, blockTypes)?.Form ?? null;
}
