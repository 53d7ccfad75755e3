// The document-model worker's entry (built as "bundle.model.js", a module
// worker): the model, given the block types.
import { blockTypeRegistry } from './blocks/registry.js';
import { serveModel } from './model/webworker/serveModel.js';

serveModel(blockTypeRegistry);
