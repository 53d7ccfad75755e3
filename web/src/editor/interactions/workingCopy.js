// Changes to the working copy of the page's actions and triggers.
import equal from 'fast-deep-equal';
import { nextNumberedId } from '../../model/pagedef/index.js';
import { createDebugLogger } from '../debug/debugLogger.js';
import { blankTrigger, recordOf } from './interactionRecords.js';
import { withUsedIds } from './interactionsState.js';

// logger: the editor's debug logger (warnings carry their context).
const CONSOLE = createDebugLogger('prod');

const without = (map, id) => {
  const rest = { ...map };
  delete rest[id];
  return rest;
};

// A new id "<prefix>N": N is one more than the largest number among the
// working ids, the ids seen before (also those deleted since) and the ids
// of the page's elements, so that no id is ever handed out twice in a page
// and a link left with an old trigger's id does not come back to life.
export function newId(state, prefix, map) {
  const anchorIds = (state.pageAnchors ?? []).map((anchor) => anchor?.id);
  return nextNumberedId(prefix, [...Object.keys(map), ...(state.usedIds ?? []), ...anchorIds]);
}

const withId = (state, id) => ({ ...state, usedIds: withUsedIds(state.usedIds, { [id]: true }) });

// An action read without `concurrent` runs its steps one after another.
const asStored = (action) => ({ ...action, concurrent: Boolean(action.concurrent) });

// Stores `action` under the active trigger's action when that is a working
// action, else under a new action id aimed at the map being worked on. A
// stored action keeps its target and its other members, and stays as it
// was when nothing of it changed. Returns {state, id}.
export function saveAction(state, action) {
  const named = state.activeTrigger.action;
  const stored = recordOf(state.actions, named);
  const id = stored ? named : newId(state, 'action-', state.actions);
  const record = {
    ...(stored ?? {}),
    name: action?.name,
    steps: Array.isArray(action?.steps) ? action.steps : [],
    target: stored ? stored.target : state.webmapId,
    concurrent: Boolean(action?.concurrent),
  };
  const unchanged = stored && equal(asStored(stored), record);
  const actions = unchanged ? state.actions : { ...state.actions, [id]: record };
  return { state: { ...withId(state, id), actions, activeAction: record }, id };
}

// Stores `trigger` under the edited trigger id, or a new trigger id.
// Returns {state, id}.
export function saveTrigger(state, trigger) {
  const id = state.editedTriggerId ?? newId(state, 'trigger-', state.triggers);
  return {
    state: {
      ...withId(state, id),
      triggers: { ...state.triggers, [id]: trigger },
      activeTrigger: trigger,
      editedTriggerId: null,
    },
    id,
  };
}

// Removes the action and every trigger that names it.
export function deleteAction(state, id, logger = CONSOLE) {
  if (!recordOf(state.actions, id)) {
    logger.warn(`Delete action skipped, action ID not found: ${id}`);
    return state;
  }
  const triggers = Object.fromEntries(Object.entries(state.triggers).filter(([, t]) => t?.action !== id));
  return { ...state, actions: without(state.actions, id), triggers };
}

// Removes the trigger, and its action when no other trigger names it.
export function deleteTrigger(state, id, logger = CONSOLE) {
  const trigger = recordOf(state.triggers, id);
  if (!trigger) {
    logger.warn(`Delete trigger skipped, trigger ID not found: ${id}`);
    return state;
  }
  let next = { ...state, triggers: without(state.triggers, id) };
  const actionId = trigger.action;
  if (actionId) {
    const stillUsed = Object.values(next.triggers).some((t) => t?.action === actionId);
    if (stillUsed) logger.warn('Associated action used by other triggers, not removed:', 'deleteTrigger', actionId);
    else next = deleteAction(next, actionId, logger);
  }
  return { ...next, activeTrigger: blankTrigger() };
}
