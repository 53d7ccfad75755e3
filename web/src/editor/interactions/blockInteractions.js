// The interactions that belong to the map being worked on.
import { recordOf } from './interactionRecords.js';

const hasValue = (value) => value !== undefined && value !== null && value !== '';

// A trigger whose action exists belongs to the map its action drives, and to
// no other. A trigger whose action is missing belongs to no map of its own:
// it shows with the map whose block holds its element, and with every map
// when its element is not known to lie in any block (so that it can be
// given an action or deleted).
export function getBlockInteractions(state) {
  const anchors = new Map();
  for (const anchor of state.pageAnchors) if (!anchors.has(anchor?.id)) anchors.set(anchor?.id, anchor);
  const triggers = {};
  const named = new Set();
  for (const [id, trigger] of Object.entries(state.triggers)) {
    const action = recordOf(state.actions, trigger?.action);
    const anchor = anchors.get(trigger?.origin);
    const belongs = action
      ? hasValue(state.webmapId) && action.target === state.webmapId
      : !anchor || !hasValue(anchor.blockId) || (hasValue(state.blockId) && anchor.blockId === state.blockId);
    if (belongs) {
      triggers[id] = trigger;
      named.add(trigger?.action);
    }
  }
  const actions = Object.fromEntries(Object.entries(state.actions).filter(([id]) => named.has(id)));
  return { actions, triggers };
}
