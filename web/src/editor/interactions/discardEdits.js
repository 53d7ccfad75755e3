// Dropping what the author has not saved in the interactions editor: the
// working copy goes back to the page's interactions, and the preview with
// it, markers included (those the author added go, those deleted come back).
import { PreviewRequests } from '../../shared/messages.js';
import { markersToDiscard } from './list/listItems.js';
import { markerRecordOf } from './previewMessages.js';
import { shownMarkerSteps } from './interactionRecords.js';
import { pageInteractionsOf } from './pageInteractions.js';

// The show-marker steps of the page's actions aimed at the map that show
// the given markers, one per marker.
function markerStepsOf(page, webmapId, markerIds) {
  const steps = new Map();
  for (const action of Object.values(page.actions)) {
    if (action?.target !== webmapId) continue;
    for (const step of shownMarkerSteps(action)) {
      if (markerIds.includes(step.meta.markerId) && !steps.has(step.meta.markerId)) steps.set(step.meta.markerId, step);
    }
  }
  return [...steps.values()];
}

// interaction: useInteraction; inWizard: the wizard is open; send: the
// preview sender; definition: the page.
export function discardInteractionEdits({ interaction, inWizard, send, definition }) {
  const page = pageInteractionsOf(definition);
  const changed = inWizard || interaction.hasChanges;
  if (inWizard) interaction.leaveWizard(send);
  const id = interaction.webmapId;
  const working = interaction.getInteractions();
  for (const markerId of markersToDiscard(working, page, id)) {
    PreviewRequests.removeMarker(send, { id, markerId });
  }
  const deleted = markersToDiscard(page, working, id);
  if (deleted.length > 0) {
    PreviewRequests.restoreMarkers(send, { id, markers: markerStepsOf(page, id, deleted).map(markerRecordOf) });
  }
  interaction.setInteractions(page.actions, page.triggers);
  if (changed) interaction.syncInteractionsToPreview(send);
}

// Leaves the interactions editor without saving, back to the block form.
// view: useInteractionView.
export function leaveInteractionsDiscarding({ interaction, view, send, definition }) {
  discardInteractionEdits({ interaction, inWizard: view.inWizard(), send, definition });
  view.exitInteractions();
  interaction.exitInteractionsMode();
}

// Leaves the interactions editor whose map has left the page (or whose page
// was replaced): the working copy starts again from the page; nothing of the
// map is left in the preview to put back.
export function leaveInteractionsWithoutMap({ interaction, view, definition }) {
  const page = pageInteractionsOf(definition);
  interaction.setInteractions(page.actions, page.triggers);
  view.exitInteractions();
  interaction.exitInteractionsMode();
}
