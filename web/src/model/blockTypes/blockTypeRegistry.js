// The block types as the document model, the editor and the preview know
// them: a registry made from the list of block type modules that the
// program's entry hands in (web/src/blocks/registry.js holds that list).
// Nothing here names a block type: every answer comes from the modules.
//
// A block type module exports:
//   role          its name in the configuration document's `blocks` map
//   defaultTypes  {role: type identifier} for every configured role it
//                 renders (side text has two), the built-in identifiers
//   Adaptor       the render adaptor class: new Adaptor(context, type)
//   defaults      the form's starting values besides `type` (optional)
//   mediaHolder   block -> the record holding `filepath` and `src`, or null;
//   mediaMember   the member holding that record ('' for the block itself)
//                 (both only for types with a media file)
//   pinned        {at: 'start' | 'end', taken: refusal text} for a type the
//                 page holds at most once, kept first or last (optional)
//   embedsMap, mapOf  (block, blockTypes) -> whether the block embeds a map,
//                 and block -> that map record (only for map-bearing types)
//   mapApart      for a type whose map record is not the block itself, so
//                 that the map element has an id of its own: {holds(block,
//                 blockTypes) (whether the block holds such a map now),
//                 idOf(block) (the id it carries, map or not), withId(block,
//                 id) (a copy whose map record has that id)} (optional)

/**
 * @typedef {object} MapApart
 * @property {(block: object, blockTypes: object) => boolean} holds
 * @property {(block: object) => string | undefined} idOf
 * @property {(block: object, id: string) => object} withId
 */

/**
 * @typedef {object} BlockTypeModule
 * @property {string} role
 * @property {Readonly<Record<string, string>>} defaultTypes
 * @property {new (context: object, type: string) => object} Adaptor
 * @property {object} [defaults]
 * @property {(block: object) => object | null} [mediaHolder]
 * @property {string} [mediaMember]
 * @property {Readonly<{at: 'start' | 'end', taken: string}>} [pinned]
 * @property {(block: object, blockTypes: object) => boolean} [embedsMap]
 * @property {(block: object) => object} [mapOf]
 * @property {MapApart} [mapApart]
 */

/**
 * @typedef {ReturnType<typeof createBlockTypeRegistry>} BlockTypeRegistry
 */

/**
 * The registry of `modules`, listed in the order the Add Block list shows
 * them.
 * @param {ReadonlyArray<BlockTypeModule>} modules
 */
export function createBlockTypeRegistry(modules) {
  // Every configured role ("sidetextRight" too) with its built-in identifier.
  const DEFAULT_BLOCK_TYPES = Object.freeze(Object.assign({}, ...modules.map((module) => module.defaultTypes)));

  /** @type {Map<string, BlockTypeModule>} */
  const byRole = new Map(modules.flatMap((module) => Object.keys(module.defaultTypes).map((role) => [role, module])));

  const ROLES = [...byRole.keys()];

  const searchRole = (type, blockTypes) => ROLES.find((role) => blockTypes?.[role] === type);

  // Role by identifier for each frozen configured map (the model's and the
  // editor's are frozen), so a look-up per block of a long page stays cheap.
  const rolesOfFrozenMaps = new WeakMap();
  // The map looked up last: a page's blocks ask with the same one in turn.
  let lastMap = { types: undefined, roles: new Map() };

  function rolesOf(blockTypes) {
    const roles = new Map();
    for (const role of [...ROLES].reverse()) roles.set(blockTypes[role], role);
    rolesOfFrozenMaps.set(blockTypes, roles);
    return roles;
  }

  // The configured map completed with the built-in identifier of every role
  // it lacks.
  function withDefaultBlockTypes(blockTypes) {
    return Object.freeze({ ...DEFAULT_BLOCK_TYPES, ...(blockTypes ?? {}) });
  }

  // The module of a configured role ("sidetextRight" gives the side-text
  // module), or undefined.
  function blockTypeOfRole(role) {
    return byRole.get(role);
  }

  // The configured role whose identifier is `type` in `blockTypes`, or
  // undefined.
  function roleOfType(type, blockTypes) {
    if (type === undefined || type === null) return undefined;
    if (blockTypes === lastMap.types) return lastMap.roles.get(type);
    const known = rolesOfFrozenMaps.get(blockTypes);
    if (known) {
      lastMap = { types: blockTypes, roles: known };
      return known.get(type);
    }
    if (blockTypes === null || typeof blockTypes !== 'object' || !Object.isFrozen(blockTypes)) {
      return searchRole(type, blockTypes);
    }
    return rolesOf(blockTypes).get(type);
  }

  // The module of the block type identified by `type` in the configured map
  // `blocks`, or undefined.
  function blockTypeOf(type, blockTypes) {
    const role = roleOfType(type, blockTypes);
    return role === undefined ? undefined : byRole.get(role);
  }

  // Template names: one per block type, the identifier of its module's own
  // role (side text's two types share one), ordered by role name.
  function blockTemplateNames(blockTypes) {
    return modules
      .map((module) => module.role)
      .sort()
      .map((role) => blockTypes[role]);
  }

  // The configured identifiers that render with the template named `name`.
  function typesSharingTemplate(name, blockTypes) {
    const module = modules.find((candidate) => blockTypes[candidate.role] === name);
    if (!module) return [name];
    return Object.keys(module.defaultTypes)
      .map((role) => blockTypes[role])
      .filter(Boolean);
  }

  // Where the page keeps a block of this type: 'start' or 'end' for a type
  // it holds at most once, undefined for the others.
  function pinnedPlaceOf(type, blockTypes) {
    return blockTypeOf(type, blockTypes)?.pinned?.at;
  }

  // The record inside a block that holds its media file's `filepath` and
  // `src`, or null when the block's type carries no medium of its own.
  function mediaHolderOf(block, blockTypes) {
    if (!block || typeof block !== 'object') return null;
    return blockTypeOf(block.type, blockTypes)?.mediaHolder?.(block) ?? null;
  }

  // A copy of the block whose media holder is replaced by `change(holder)`;
  // the block itself when it has none.
  function withMediaHolder(block, blockTypes, change) {
    const holder = mediaHolderOf(block, blockTypes);
    if (!holder) return block;
    const member = blockTypeOf(block.type, blockTypes).mediaMember;
    if (!member) return change({ ...block });
    return { ...block, [member]: change({ ...holder }) };
  }

  // The members of a block that may hold a media record ('' for the block
  // itself), across every block type.
  const MEDIA_MEMBERS = Object.freeze([
    ...new Set(modules.map((module) => module.mediaMember).filter((member) => member !== undefined)),
  ]);

  // The map record a block embeds (a map block itself, a side-text map's
  // feature content), or undefined when it embeds none.
  function embeddedMapOf(block, blockTypes) {
    if (!block || typeof block !== 'object') return undefined;
    const module = blockTypeOf(block.type, blockTypes);
    return module?.embedsMap?.(block, blockTypes) ? { map: module.mapOf(block) } : undefined;
  }

  // The map element id a block owns: a map block's own id, or the id of a
  // side-text block's featured map; null for every other block.
  function mapElementIdOf(block, blockTypes) {
    return embeddedMapOf(block, blockTypes)?.map?.id || null;
  }

  // How a block of a type whose map element has an id of its own keeps that
  // id (the module's `mapApart`), or undefined for every other block.
  /** @returns {MapApart | undefined} */
  function mapApartOf(block, blockTypes) {
    if (!block || typeof block !== 'object') return undefined;
    return blockTypeOf(block.type, blockTypes)?.mapApart;
  }

  return Object.freeze({
    BLOCK_TYPE_MODULES: modules,
    DEFAULT_BLOCK_TYPES,
    MEDIA_MEMBERS,
    withDefaultBlockTypes,
    blockTypeOfRole,
    roleOfType,
    blockTypeOf,
    blockTemplateNames,
    typesSharingTemplate,
    pinnedPlaceOf,
    mediaHolderOf,
    withMediaHolder,
    embeddedMapOf,
    mapElementIdOf,
    mapApartOf,
  });
}
