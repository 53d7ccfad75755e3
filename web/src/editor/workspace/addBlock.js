import { leaveInteractionsDiscarding } from '../interactions/discardEdits.js';

// The Add Block button: leaves the interactions editor (asking first when it
// holds changes, also step or trigger edits the wizard has not stored yet,
// and then putting the preview back to the page's interactions), turns the
// block view to adding and opens the sidebar. send: the preview sender.
export function addBlockSteps({
  t,
  definition,
  interaction,
  view,
  openConfirm,
  forms,
  sidebarOpen,
  openSidebar,
  send,
}) {
  const proceed = () => {
    if (view.showInteractions) leaveInteractionsDiscarding({ interaction, view, send, definition });
    forms.onAddBlock();
    if (!sidebarOpen) openSidebar();
  };
  const wizardChanges = Boolean(view.inWizard?.()) && interaction.hasWizardChanges();
  if (view.showInteractions && (interaction.hasChanges || wizardChanges)) {
    openConfirm({
      title: t('interactions.exit.confirm.title', 'Discard Interaction Changes'),
      message: t('interactions.exit.confirm.message', 'Discard interaction changes and add a block?'),
      onConfirm: proceed,
    });
    return;
  }
  proceed();
}
