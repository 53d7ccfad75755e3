import { leaveInteractionsDiscarding } from '../interactions/discardEdits.js';
import { Drops } from '../unsaved/unsavedLayers.js';

// The Add Block button: leaves the interactions editor (asking first, through
// the owner of the unsaved work, when it holds edits, also those of the
// wizard and its step editor, and then putting the preview back to the
// page's interactions), turns the block view to adding and opens the
// sidebar. send: the preview sender; work: useUnsavedWork.
export function addBlockSteps({ t, definition, interaction, view, work, forms, sidebarOpen, openSidebar, send }) {
  const proceed = () => {
    if (view.showInteractions) leaveInteractionsDiscarding({ interaction, view, send, definition });
    forms.onAddBlock();
    if (!sidebarOpen) openSidebar();
  };
  work.askBeforeDropping(Drops.sidebar, proceed, {
    question: {
      title: t('interactions.exit.confirm.title', 'Discard Interaction Changes'),
      message: t('interactions.exit.confirm.message', 'Discard interaction changes and add a block?'),
    },
  });
}
