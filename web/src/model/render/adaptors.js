// The block adaptors of a configuration: one per configured block type
// identifier, made by its block type module.
import { BLOCK_TYPE_MODULES } from '../../blocks/registry.js';

// Adaptor instances keyed by block type identifier. context: {handlebars,
// markdown, debug, mimeTypeOf}.
export function createAdaptors(blockTypes, context) {
  const adaptors = new Map();
  for (const module of BLOCK_TYPE_MODULES) {
    for (const role of Object.keys(module.defaultTypes)) {
      const type = blockTypes[role];
      if (type) adaptors.set(type, new module.Adaptor({ ...context, blockTypes }, type));
    }
  }
  return adaptors;
}
