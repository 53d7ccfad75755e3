import { useMemo } from 'react';
import { useBlockRegistry } from '../blocks/BlockRegistryProvider.jsx';
import { useConfig } from '../config/ConfigProvider.jsx';
import { mapIdsOf } from '../messaging/leftMaps.js';

// The element ids of the maps the page holds: its map blocks and its side
// texts' featured maps.
export function usePageMapIds(definition) {
  const { typeRegistry } = useBlockRegistry();
  const { blockType } = useConfig();
  const blocks = definition?.blocks;
  return useMemo(
    () => [...mapIdsOf({ blocks }, typeRegistry, typeRegistry.withDefaultBlockTypes(blockType))],
    [blocks, typeRegistry, blockType],
  );
}
