// Dropping what the author has not saved in the interactions editor: the
// working copy goes back to the page's interactions, and the preview with
// it, markers included.
import { PreviewRequests } from '../../shared/messages.js';
import { markersToDiscard } from './list/listItems.js';
import { pageInteractionsOf } from './pageInteractions.js';

// interaction: useInteraction; inWizard: the wizard is open; send: the
// preview sender; definition: the page.
export function discardInteractionEdits({ interaction, inWizard, send, definition }) {
  const page = pageInteractionsOf(definition);
  const changed = inWizard || interaction.hasChanges;
  if (inWizard) {
    interaction.leaveWizardInPreview(send);
    interaction.resetState();
  }
  const id = interaction.webmapId;
  for (const markerId of markersToDiscard(interaction.getInteractions(), page, id)) {
    PreviewRequests.removeMarker(send, { id, markerId });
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
