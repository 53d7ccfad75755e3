// What the interactions editor gets of the map a form asks it for: the
// stored block's map name and server come from the map record the block
// embeds (a map block itself, a side text's feature content).
/** @param {import('../../model/blockTypes/blockTypeRegistry.js').BlockTypeRegistry} typeRegistry */
export function interactionsMapData(block, typeRegistry, blockTypes, { webmapId, blockId, layers, zoomSeries }) {
  const map = typeRegistry.embeddedMapOf(block, blockTypes)?.map;
  return { webmapId, blockId, layers, zoomSeries, mapName: map?.map ?? null, serverUrl: map?.server ?? null };
}
