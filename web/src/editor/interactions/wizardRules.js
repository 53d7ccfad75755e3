// Loading an interaction into the wizard, and the wizard's rules.
import equal from 'fast-deep-equal';
import { TriggerTypes, blankAction, blankTrigger, recordOf } from './interactionRecords.js';
import { resetState } from './interactionsState.js';
import { saveAction, saveTrigger } from './workingCopy.js';
import { setTriggerAction } from './activeRecords.js';

// The working action that `trigger` names, with the target it has; when it
// names none that exists, a blank action aimed at the map being worked on,
// which is where its steps and markers go.
function actionNamedBy(state, trigger) {
  const action = recordOf(state.actions, trigger.action);
  return action ? { ...action } : { ...blankAction(), target: state.webmapId };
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

// The wizard opens on a new interaction (no trigger id) or on a stored one,
// with its own copy of the working copy.
export function startWizard(state, triggerId = null) {
  const started = triggerId === null ? resetState(state) : handleEditInteraction(state, triggerId);
  return { ...started, wizardBase: { actions: state.actions, triggers: state.triggers } };
}

// Finish: the active action is stored (under the active trigger's action, or
// a new id), the active trigger takes its id and is stored, and the wizard's
// copy becomes the list's working copy.
export function finishWizard(state) {
  const action = saveAction(state, state.activeAction);
  const named = setTriggerAction(action.state, action.id);
  return { ...saveTrigger(named, named.activeTrigger).state, wizardBase: null };
}

// Whether the active action holds steps or settings that the action the
// active trigger names does not have yet.
export function hasActiveActionChanges(state) {
  return !equal(editedPart(state.activeAction), editedPart(actionNamedBy(state, state.activeTrigger)));
}

// Whether the active action or trigger differs from what is stored, or the
// wizard's copy from the list's working copy (an action created, renamed or
// deleted).
export function hasWizardChanges(state) {
  const storedTrigger = recordOf(state.triggers, state.editedTriggerId) ?? blankTrigger();
  const base = state.wizardBase;
  return (
    hasActiveActionChanges(state) ||
    !equal(state.activeTrigger, storedTrigger) ||
    Boolean(base && (!equal(state.actions, base.actions) || !equal(state.triggers, base.triggers)))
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
