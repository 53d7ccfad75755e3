// The interactions that belong to the map being worked on.
import { recordOf } from './interactionRecords.js';

const hasValue = (value) => value !== undefined && value !== null && value !== '';

// A trigger belongs when its element lies in the map's block, when its action
// drives the map, or when its element is not known to lie in any block (so
// click triggers and triggers whose element is missing show with every map).
export function getBlockInteractions(state) {
  const anchors = new Map();
  for (const anchor of state.pageAnchors) if (!anchors.has(anchor?.id)) anchors.set(anchor?.id, anchor);
  const triggers = {};
  const named = new Set();
  for (const [id, trigger] of Object.entries(state.triggers)) {
    const anchor = anchors.get(trigger?.origin);
    const inBlock = Boolean(anchor) && hasValue(state.blockId) && anchor.blockId === state.blockId;
    const drivesMap = hasValue(state.webmapId) && recordOf(state.actions, trigger?.action)?.target === state.webmapId;
    const inNoBlock = !anchor || !hasValue(anchor.blockId);
    if (inBlock || drivesMap || inNoBlock) {
      triggers[id] = trigger;
      named.add(trigger?.action);
    }
  }
  const actions = Object.fromEntries(Object.entries(state.actions).filter(([id]) => named.has(id)));
  return { actions, triggers };
}
