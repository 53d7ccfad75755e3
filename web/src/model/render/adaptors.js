// The block adaptors of a configuration: one per configured block type
// identifier, made by its block type module.

// Adaptor instances keyed by block type identifier, made by the modules of
// `typeRegistry`. context: {handlebars, markdown, debug, mimeTypeOf}.
/** @param {import('../blockTypes/blockTypeRegistry.js').BlockTypeRegistry} typeRegistry */
export function createAdaptors(typeRegistry, blockTypes, context) {
  const adaptors = new Map();
  for (const module of typeRegistry.BLOCK_TYPE_MODULES) {
    for (const role of Object.keys(module.defaultTypes)) {
      const type = blockTypes[role];
      if (type) adaptors.set(type, new module.Adaptor({ ...context, blockTypes }, type));
    }
  }
  return adaptors;
}
