// What the interactions model sends to the preview.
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

// The markers of the edited trigger's stored action that the active action no
// longer shows: the wizard removed them from the preview.
export function markersToRestore(state) {
  const stored = recordOf(state.triggers, state.editedTriggerId);
  const action = stored ? recordOf(state.actions, stored.action) : undefined;
  if (!action) return [];
  const kept = new Set(shownMarkerSteps(state.activeAction).map((step) => step.meta.markerId));
  return shownMarkerSteps(action)
    .filter((step) => !kept.has(step.meta.markerId))
    .map((step) => ({
      markerId: step.meta.markerId,
      colour: step.meta.colour || MARKER_DEFAULTS.colour,
      opacity: step.meta.opacity ?? MARKER_DEFAULTS.opacity,
      x: step.params?.x,
      y: step.params?.y,
    }));
}

// sender: the editor's sendDataToPreview.
export function syncInteractionsToPreview(state, sender, fromWizard, logger) {
  if (typeof sender !== 'function') {
    logger.warn('Sync interactions to preview aborted. No sendDataToPreview function');
    return;
  }
  PreviewRequests.setInteractions(sender, interactionsForPreview(state, fromWizard));
}

export function restoreMarkers(state, sender) {
  if (typeof sender !== 'function') return;
  const markers = markersToRestore(state);
  if (markers.length > 0) PreviewRequests.restoreMarkers(sender, { id: state.webmapId, markers });
}
