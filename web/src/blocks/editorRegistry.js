// The editor's parts of each block type (web/src/blocks/<role>/editor.js),
// kept apart from registry.js so that the model worker never loads React,
// and their registry, which the editor's entry hands to the editor. What a
// block type's editor module exports is described in
// web/src/editor/blocks/blockEditorRegistry.js.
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
import { blockTypeRegistry } from './registry.js';
import { createBlockEditorRegistry } from '../editor/blocks/blockEditorRegistry.js';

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

export const blockEditorRegistry = createBlockEditorRegistry(blockTypeRegistry, BLOCK_EDITORS);
