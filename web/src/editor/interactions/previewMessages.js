// What the interactions model sends to the preview.
import equal from 'fast-deep-equal';
import { PreviewRequests } from '../../shared/messages.js';
import { MARKER_DEFAULTS, recordOf, shownMarkerSteps } from './interactionRecords.js';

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

// The markers the active action shows that no working action aimed at the
// map shows: steps saved in the wizard only, whose ghosts the preview holds.
export function wizardOnlyMarkers(state) {
  const kept = new Set();
  for (const action of Object.values(state.actions)) {
    if (action?.target !== state.webmapId) continue;
    for (const step of shownMarkerSteps(action)) kept.add(step.meta.markerId);
  }
  const shown = shownMarkerSteps(state.activeAction).map((step) => step.meta.markerId);
  return [...new Set(shown)].filter((markerId) => !kept.has(markerId));
}

// The stored markers that the active action shows somewhere else: the
// wizard moved them in the preview.
function movedMarkers(state) {
  const active = new Map(shownMarkerSteps(state.activeAction).map((step) => [step.meta.markerId, step]));
  return storedMarkerSteps(state).filter((step) => {
    const now = active.get(step.meta.markerId);
    return now !== undefined && !equal(now.params, step.params);
  });
}

// The wizard is left without saving: the markers it removed come back,
// those it moved go back, and those it added go.
export function leaveWizardInPreview(state, sender) {
  if (typeof sender !== 'function') return;
  const id = state.webmapId;
  const moved = movedMarkers(state);
  for (const markerId of [...wizardOnlyMarkers(state), ...moved.map((step) => step.meta.markerId)]) {
    PreviewRequests.removeMarker(sender, { id, markerId });
  }
  const markers = [...markersToRestore(state), ...moved.map(markerRecordOf)];
  if (markers.length > 0) PreviewRequests.restoreMarkers(sender, { id, markers });
}
