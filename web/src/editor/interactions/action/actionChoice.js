// The choices of the Action step.
import { recordOf } from '../interactionRecords.js';
import { nameText } from '../../maps/shownNames.js';

// The actions aimed at the map, in the order of the working actions, as
// select options labelled with their name (their id when it is empty).
export function actionOptions(actions, webmapId) {
  return Object.entries(actions ?? {})
    .filter(([, action]) => action?.target === webmapId)
    .map(([id, action]) => ({ value: id, label: nameText(action?.name) ?? id }));
}

// The wizard's choose-action operation: a new choice points the trigger at
// the action and makes it the active action (the blank action for "").
export function chooseAction(interaction, id) {
  if (id === interaction.getTriggerData().action) return;
  interaction.setTriggerAction(id);
  activate(interaction, id);
}

// Makes the working action `id` the active action, aimed at the map.
export function activate(interaction, id) {
  const action = recordOf(interaction.actions, id);
  if (action)
    interaction.setActiveAction(
      nameText(action.name) ?? '',
      Array.isArray(action.steps) ? action.steps : [],
      Boolean(action.concurrent),
    );
  else interaction.setActiveAction('', [], false);
}

// Whether a trigger other than the one being edited starts the action.
export function usedByOtherTrigger(triggers, actionId, editedTriggerId) {
  if (!actionId) return false;
  return Object.entries(triggers ?? {}).some(([id, trigger]) => id !== editedTriggerId && trigger?.action === actionId);
}

// Whether another working action (or the action itself) already has the name.
export function nameInUse(actions, name) {
  return Object.values(actions ?? {}).some((action) => action?.name === name);
}
