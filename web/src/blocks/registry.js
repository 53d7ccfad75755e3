// The block types, one module per type (web/src/blocks/<role>/model.js), in
// the order the Add Block list shows them, and their registry. The entries
// of the worker and of the editor hand this registry to the document model
// and the editor, which know block types through it alone; the preview page
// reads it here. This side holds no React: the editor's parts of each type
// are in editorRegistry.js. What a block type module exports is described
// in web/src/model/blockTypes/blockTypeRegistry.js.
import { createBlockTypeRegistry } from '../model/blockTypes/blockTypeRegistry.js';
import * as banner from './banner/model.js';
import * as bgImage from './bgImage/model.js';
import * as bgVideo from './bgVideo/model.js';
import * as centred from './centred/model.js';
import * as footer from './footer/model.js';
import * as header from './header/model.js';
import * as sidetext from './sidetext/model.js';
import * as spacer from './spacer/model.js';
import * as textColumns from './textColumns/model.js';
import * as webmap from './webmap/model.js';

/** @type {ReadonlyArray<import('../model/blockTypes/blockTypeRegistry.js').BlockTypeModule>} */
export const BLOCK_TYPE_MODULES = Object.freeze([
  banner,
  centred,
  bgImage,
  header,
  footer,
  webmap,
  sidetext,
  spacer,
  textColumns,
  bgVideo,
]);

export const blockTypeRegistry = createBlockTypeRegistry(BLOCK_TYPE_MODULES);
