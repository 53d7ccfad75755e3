// Edits of the wizard's active action and active trigger. Nothing here
// touches the working copy; saveAction and saveTrigger store them.

export function setActiveAction(state, name, steps, concurrent = false) {
  return {
    ...state,
    activeAction: { name, steps: Array.isArray(steps) ? steps : [], target: state.webmapId, concurrent },
  };
}

export function setActionConcurrent(state, concurrent) {
  return { ...state, activeAction: { ...state.activeAction, concurrent } };
}

const changeTrigger = (state, members) => ({ ...state, activeTrigger: { ...state.activeTrigger, ...members } });

export const setTriggerType = (state, name, type) => changeTrigger(state, { name, type });
export const setTriggerElement = (state, origin) => changeTrigger(state, { origin });
export const setTriggerAction = (state, action) => changeTrigger(state, { action });
export const setTriggerOnce = (state, once) => changeTrigger(state, { once });

const stepsOf = (state) => state.activeAction.steps ?? [];
const isStepIndex = (steps, index) => Number.isInteger(index) && index >= 0 && index < steps.length;
const withSteps = (state, steps) => ({ ...state, activeAction: { ...state.activeAction, steps } });

export function getActionStep(state, index) {
  const steps = stepsOf(state);
  return isStepIndex(steps, index) ? steps[index] : null;
}

// Replaces the step at `index`, or appends it when the index is not a step's
// (the wizard passes -1 for a new step).
export function saveStep(state, index, step) {
  const steps = [...stepsOf(state)];
  if (isStepIndex(steps, index)) steps[index] = step;
  else steps.push(step);
  return withSteps(state, steps);
}

export function deleteStep(state, index) {
  const steps = stepsOf(state);
  if (!isStepIndex(steps, index)) return state;
  return withSteps(
    state,
    steps.filter((_, i) => i !== index),
  );
}

function swapSteps(state, a, b) {
  const steps = [...stepsOf(state)];
  if (!isStepIndex(steps, a) || !isStepIndex(steps, b)) return state;
  [steps[a], steps[b]] = [steps[b], steps[a]];
  return withSteps(state, steps);
}

export const moveStepUp = (state, index) => swapSteps(state, index - 1, index);
export const moveStepDown = (state, index) => swapSteps(state, index, index + 1);
