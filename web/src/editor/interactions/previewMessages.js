// What the interactions model sends to the preview.
import equal from 'fast-deep-equal';
import { PreviewRequests } from '../../shared/messages.js';
import { MARKER_DEFAULTS, recordOf, shownMarkerSteps } from './interactionRecords.js';
import { listCopy } from './interactionsState.js';

// The working interactions; from the wizard, while a stored trigger with an
// action is edited, the active action stands in for the one the active
// trigger names, so that the preview runs it as it is being edited.
export function interactionsForPreview(state, fromWizard = false) {
  const actions = { ...state.actions };
  const stored = recordOf(state.triggers, state.editedTriggerId);
  const named = state.activeTrigger.action;
  if (fromWizard && stored?.action && named) actions[named] = state.activeAction;
  return { actions, triggers: state.triggers };
}

// The show-marker steps of the edited trigger's stored action.
function storedMarkerSteps(state) {
  const stored = recordOf(state.triggers, state.editedTriggerId);
  return shownMarkerSteps(stored ? recordOf(state.actions, stored.action) : undefined);
}

// The markers of the edited trigger's stored action that the active action no
// longer shows: the wizard removed them from the preview.
export function markersToRestore(state) {
  const kept = new Set(shownMarkerSteps(state.activeAction).map((step) => step.meta.markerId));
  return storedMarkerSteps(state)
    .filter((step) => !kept.has(step.meta.markerId))
    .map(markerRecordOf);
}

// A show-marker step as "marker_restore" places it again.
export function markerRecordOf(step) {
  return {
    markerId: step.meta.markerId,
    colour: step.meta.colour || MARKER_DEFAULTS.colour,
    opacity: step.meta.opacity ?? MARKER_DEFAULTS.opacity,
    x: step.params?.x,
    y: step.params?.y,
  };
}

// sender: the editor's sendDataToPreview.
export function syncInteractionsToPreview(state, sender, fromWizard, logger) {
  if (typeof sender !== 'function') {
    logger.warn('Sync interactions to preview aborted. No sendDataToPreview function');
    return;
  }
  // What the author does here counts in the preview also when it empties it.
  PreviewRequests.setInteractions(sender, { ...interactionsForPreview(state, fromWizard), authored: true });
}

export function restoreMarkers(state, sender) {
  if (typeof sender !== 'function') return;
  const markers = markersToRestore(state);
  if (markers.length > 0) PreviewRequests.restoreMarkers(sender, { id: state.webmapId, markers });
}

// The show-marker steps of the actions aimed at the map, by marker id.
function markerStepsAimedAt(actions, webmapId) {
  const steps = new Map();
  for (const action of Object.values(actions ?? {})) {
    if (action?.target !== webmapId) continue;
    for (const step of shownMarkerSteps(action)) {
      if (!steps.has(step.meta.markerId)) steps.set(step.meta.markerId, step);
    }
  }
  return steps;
}

// The markers the wizard may have had the preview show: those of its copy,
// the active action standing in for the one the active trigger names.
function wizardMarkerSteps(state) {
  const named = state.activeTrigger.action;
  const key = recordOf(state.actions, named) ? named : '';
  return markerStepsAimedAt({ ...state.actions, [key]: state.activeAction }, state.webmapId);
}

// `change()` changes the active action or the wizard's copy (another action
// chosen or created, an action deleted): the markers the wizard had the
// preview show that it shows no longer go.
export function withWizardMarkers(get, sender, change) {
  const before = wizardMarkerSteps(get());
  change();
  if (typeof sender !== 'function') return;
  const state = get();
  const after = wizardMarkerSteps(state);
  for (const markerId of before.keys()) {
    if (!after.has(markerId)) PreviewRequests.removeMarker(sender, { id: state.webmapId, markerId });
  }
}

// The wizard is left without saving: the preview goes back to the list's
// working copy. The markers the wizard added go, those it moved go back,
// and those it took away (with a step or a whole action) come back.
export function leaveWizardInPreview(state, sender) {
  if (typeof sender !== 'function') return;
  const id = state.webmapId;
  const before = markerStepsAimedAt(listCopy(state).actions, id);
  const during = wizardMarkerSteps(state);
  const added = [...during.keys()].filter((markerId) => !before.has(markerId));
  const moved = [...during]
    .filter(([markerId, step]) => before.has(markerId) && !equal(before.get(markerId).params, step.params))
    .map(([markerId]) => before.get(markerId));
  for (const markerId of [...added, ...moved.map((step) => step.meta.markerId)]) {
    PreviewRequests.removeMarker(sender, { id, markerId });
  }
  const takenAway = [...before].filter(([markerId]) => !during.has(markerId)).map(([, step]) => step);
  const markers = [...takenAway, ...moved].map(markerRecordOf);
  if (markers.length > 0) PreviewRequests.restoreMarkers(sender, { id, markers });
}
