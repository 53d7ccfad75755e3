// The block types as the editor knows them: the registry of the block
// types' model side (see model/blockTypes/blockTypeRegistry.js) with each
// type's editor parts, both handed in by the editor's entry
// (web/src/blocks/editorRegistry.js holds the parts). Nothing here names a
// block type.
//
// A block type's editor parts are:
//   Form      the sidebar form component, or null for a type without one
//             (a lazyPart, so that forms stay out of the editor's first chunk)
//   convert   form values -> block, or null to pass the values unchanged
//   card      the Add Block card: {key (translation key part), title,
//             description, Icon}; disabled while the page holds a block of
//             a `pinned` type
//   Skeleton  the shape drawn while a block is being added ({animation,
//             role} props), or null (a lazyPart too)
import { convertFormValues } from './convertFormValues.js';

/**
 * @typedef {object} BlockEditorParts
 * @property {import('../app/lazyPart.jsx').LazyPart | null} Form
 * @property {((values: object, blockTypes: object) => object) | null} convert
 * @property {{key: string, title: string, description: string, Icon: import('react').ElementType}} card
 * @property {import('../app/lazyPart.jsx').LazyPart | null} Skeleton
 */

/**
 * @typedef {ReturnType<typeof createBlockEditorRegistry>} BlockEditorRegistry
 */

/**
 * @param {import('../../model/blockTypes/blockTypeRegistry.js').BlockTypeRegistry} typeRegistry
 * @param {Readonly<Record<string, BlockEditorParts>>} editors  the editor parts by the role of their
 *   block type module
 */
export function createBlockEditorRegistry(typeRegistry, editors) {
  // The editor parts of a block type module's role, or undefined.
  function blockEditorOf(role) {
    return Object.hasOwn(editors, role) ? editors[role] : undefined;
  }

  // The editor parts of the block type identified by `type` in the
  // configured map `blockTypes`, or undefined.
  function blockEditorForType(type, blockTypes) {
    const module = typeRegistry.blockTypeOf(type, blockTypes);
    return module ? blockEditorOf(module.role) : undefined;
  }

  return Object.freeze({
    typeRegistry,
    BLOCK_EDITORS: editors,
    // Every form and skeleton, for the editor's later parts.
    LATER_PARTS: Object.values(editors)
      .flatMap((editor) => [editor.Form, editor.Skeleton])
      .filter((part) => part !== null),
    blockEditorOf,
    blockEditorForType,
    // The form component for `type`, or null for a type without one.
    formFor: (type, blockTypes) => blockEditorForType(type, blockTypes)?.Form ?? null,
    // The block sent to the document model for a form's values.
    convertFormValues: (values, blockTypes) =>
      convertFormValues(blockEditorForType(values.type, blockTypes)?.convert, values, blockTypes),
  });
}
