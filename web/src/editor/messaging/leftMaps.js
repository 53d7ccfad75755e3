import { withoutMapInteractions } from '../../model/pagedef/interactions.js';

// The page's actions and triggers stay the editor's own through the model's
// answers, but a map that leaves the page (its block removed, or a side text
// turned to text or an image) takes its actions and their triggers along,
// as the model drops them from its own copy. `typeRegistry` tells which
// blocks hold maps; `blockTypes` is the configured map (by default the
// built-in identifiers).

// The element ids of the maps the page holds.
/** @param {import('../../model/blockTypes/blockTypeRegistry.js').BlockTypeRegistry} typeRegistry */
export function mapIdsOf(definition, typeRegistry, blockTypes) {
  const ids = new Set();
  for (const block of definition?.blocks ?? []) {
    const id = typeRegistry.mapElementIdOf(block, blockTypes);
    if (id) ids.add(id);
  }
  return ids;
}

// The element ids of the maps the editor's page holds and the answered page
// does not; none when the answer carries no blocks.
/** @param {import('../../model/blockTypes/blockTypeRegistry.js').BlockTypeRegistry} typeRegistry */
export function mapsLeftWith(editorDefinition, answered, typeRegistry, blockTypes = typeRegistry.DEFAULT_BLOCK_TYPES) {
  if (!Array.isArray(answered?.blocks)) return [];
  const remaining = mapIdsOf(answered, typeRegistry, blockTypes);
  return [...mapIdsOf(editorDefinition, typeRegistry, blockTypes)].filter((id) => !remaining.has(id));
}

// `interactions` ({actions, triggers}) without those of the maps that left
// the page with the answer.
export function withoutLeftMaps(interactions, editorDefinition, answered, typeRegistry, blockTypes) {
  const left = mapsLeftWith(editorDefinition, answered, typeRegistry, blockTypes);
  return left.length > 0 ? withoutMapInteractions(interactions, left) : interactions;
}

// The editor's own actions and triggers, less those of the maps that left
// the page with the answer.
export function editorInteractionsAfter(editorDefinition, answered, typeRegistry, blockTypes) {
  const own = { actions: editorDefinition?.actions ?? {}, triggers: editorDefinition?.triggers ?? {} };
  return withoutLeftMaps(own, editorDefinition, answered, typeRegistry, blockTypes);
}
