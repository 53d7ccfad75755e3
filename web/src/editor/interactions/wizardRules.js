// Loading an interaction into the wizard, and the wizard's rules.
import equal from 'fast-deep-equal';
import { TriggerTypes, blankAction, blankTrigger, recordOf } from './interactionRecords.js';

// The working action that `trigger` names, aimed at the map being worked on;
// the blank action when it names none that exists.
function actionNamedBy(state, trigger) {
  const action = recordOf(state.actions, trigger.action);
  return action ? { ...action, target: state.webmapId } : blankAction();
}

// A stored trigger goes into the wizard with its action. An id that names no
// trigger starts a new click trigger for the first working action.
export function handleEditInteraction(state, triggerId) {
  const stored = recordOf(state.triggers, triggerId);
  const activeTrigger = stored ?? {
    ...blankTrigger(),
    action: Object.keys(state.actions)[0] ?? '',
    type: TriggerTypes.click,
  };
  return {
    ...state,
    editedTriggerId: stored ? triggerId : null,
    activeTrigger,
    activeAction: actionNamedBy(state, activeTrigger),
  };
}

// Whether the active action or trigger differs from what is stored.
export function hasWizardChanges(state) {
  const storedTrigger = recordOf(state.triggers, state.editedTriggerId) ?? blankTrigger();
  return (
    !equal(state.activeAction, actionNamedBy(state, state.activeTrigger)) || !equal(state.activeTrigger, storedTrigger)
  );
}

export function canProceedFromType(state) {
  const { name, type } = state.activeTrigger;
  return /\S/.test(name ?? '') && Boolean(type);
}

export function canProceedFromTrigger(state) {
  return Boolean(state.activeTrigger.origin);
}

// editing: a name editor or a step editor is open.
export function canProceedFromAction(state, editing) {
  if (editing || Object.keys(state.actions).length === 0 || !state.activeTrigger.action) return false;
  return (state.activeAction.steps ?? []).length > 0;
}
