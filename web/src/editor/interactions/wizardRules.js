// Loading an interaction into the wizard, and the wizard's rules.
import equal from 'fast-deep-equal';
import { TriggerTypes, blankAction, blankTrigger, recordOf } from './interactionRecords.js';

// The working action that `trigger` names, with the target it has; the
// blank action when it names none that exists.
function actionNamedBy(state, trigger) {
  const action = recordOf(state.actions, trigger.action);
  return action ? { ...action } : blankAction();
}

// What the wizard edits of an action: an action read without `concurrent`
// runs its steps one after another.
const editedPart = (action) => ({
  name: action?.name ?? '',
  steps: action?.steps ?? [],
  concurrent: Boolean(action?.concurrent),
});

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

// Whether the active action or trigger differs from what is stored, or an
// open step editor holds a step not saved into the active action.
export function hasWizardChanges(state) {
  const storedTrigger = recordOf(state.triggers, state.editedTriggerId) ?? blankTrigger();
  const storedAction = actionNamedBy(state, state.activeTrigger);
  return (
    Boolean(state.stepChanges) ||
    !equal(editedPart(state.activeAction), editedPart(storedAction)) ||
    !equal(state.activeTrigger, storedTrigger)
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
