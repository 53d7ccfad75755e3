// Changes to the working copy of the page's actions and triggers.
import equal from 'fast-deep-equal';
import { nextActionId, nextTriggerId } from '../../model/pagedef/index.js';
import { createDebugLogger } from '../debug/debugLogger.js';
import { blankTrigger, recordOf } from './interactionRecords.js';

// logger: the editor's debug logger (warnings carry their context).
const CONSOLE = createDebugLogger('prod');

const without = (map, id) => {
  const rest = { ...map };
  delete rest[id];
  return rest;
};

// Stores `action` for the map being worked on under the active trigger's
// action when that is a working action, else under a new action id.
// Returns {state, id}.
export function saveAction(state, action) {
  const named = state.activeTrigger.action;
  const id = recordOf(state.actions, named) ? named : nextActionId(state.actions);
  const record = {
    name: action?.name,
    steps: Array.isArray(action?.steps) ? action.steps : [],
    target: state.webmapId,
    concurrent: Boolean(action?.concurrent),
  };
  const actions = equal(record, state.actions[id]) ? state.actions : { ...state.actions, [id]: record };
  return { state: { ...state, actions, activeAction: record }, id };
}

// Stores `trigger` under the edited trigger id, or a new trigger id.
// Returns {state, id}.
export function saveTrigger(state, trigger) {
  const id = state.editedTriggerId ?? nextTriggerId(state.triggers);
  return {
    state: { ...state, triggers: { ...state.triggers, [id]: trigger }, activeTrigger: trigger, editedTriggerId: null },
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
