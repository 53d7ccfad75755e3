import { pageInteractionsOf } from '../interactions/pageInteractions.js';

// The Add Block button: leaves the interactions editor (asking first when it
// holds changes, also step or trigger edits the wizard has not stored yet),
// turns the block view to adding and opens the sidebar.
export function addBlockSteps({ t, definition, interaction, view, openConfirm, forms, sidebarOpen, openSidebar }) {
  const proceed = () => {
    if (interaction.interactionsMode) interaction.exitInteractionsMode();
    view.exitInteractions();
    forms.onAddBlock();
    if (!sidebarOpen) openSidebar();
  };
  const wizardChanges = Boolean(view.inWizard?.()) && interaction.hasWizardChanges();
  if (view.showInteractions && (interaction.hasChanges || wizardChanges)) {
    openConfirm({
      title: t('interactions.exit.confirm.title', 'Discard Interaction Changes'),
      message: t('interactions.exit.confirm.message', 'Discard interaction changes and add a block?'),
      onConfirm: () => {
        const page = pageInteractionsOf(definition);
        interaction.setInteractions(page.actions, page.triggers);
        proceed();
      },
    });
    return;
  }
  proceed();
}
