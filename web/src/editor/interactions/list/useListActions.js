import { useCallback } from 'react';
import { PreviewRequests } from '../../../shared/messages.js';
import { recordOf, shownMarkerSteps } from '../interactionRecords.js';
import { pageInteractionsOf } from '../pageInteractions.js';
import { markersToDiscard, savedPageInteractions } from './listItems.js';

// What the list's buttons do. interaction: useInteraction; send: the preview
// sender; definition, updateDef: the editor's page and its setter; leave({saved,
// hadChanges}): the block view's exit; openConfirm: the confirmation dialog.
export function useListActions({ t, interaction, send, definition, updateDef, leave, openConfirm }) {
  const removeMarker = useCallback(
    (markerId) => PreviewRequests.removeMarker(send, { id: interaction.webmapId, markerId }),
    [send, interaction.webmapId],
  );

  const remove = useCallback(
    (item) =>
      openConfirm({
        title: t('interactions.delete.confirm.title', 'Delete Interaction'),
        message: t('interactions.delete.confirm.message', 'Are you sure you want to delete the interaction "{name}"?', {
          name: item.name,
        }),
        onConfirm: () => {
          const trigger = recordOf(interaction.triggers, item.id);
          const action = recordOf(interaction.actions, trigger?.action);
          for (const step of shownMarkerSteps(action)) removeMarker(step.meta.markerId);
          interaction.deleteTrigger(item.id);
        },
      }),
    [t, interaction, removeMarker, openConfirm],
  );

  const save = useCallback(() => {
    const hadChanges = interaction.hasChanges;
    const page = pageInteractionsOf(definition);
    const merged = savedPageInteractions(page, interaction.getInteractions(), interaction.webmapId);
    updateDef({ ...definition, actions: merged.actions, triggers: merged.triggers });
    leave({ saved: true, hadChanges });
  }, [interaction, definition, updateDef, leave]);

  const close = useCallback(() => {
    if (!interaction.hasChanges) {
      leave({ saved: false, hadChanges: false });
      return;
    }
    const page = pageInteractionsOf(definition);
    for (const markerId of markersToDiscard(interaction.getInteractions(), page, interaction.webmapId))
      removeMarker(markerId);
    interaction.setInteractions(page.actions, page.triggers);
    interaction.syncInteractionsToPreview(send);
    leave({ saved: false, hadChanges: true });
  }, [interaction, definition, removeMarker, send, leave]);

  const closeAsking = useCallback(() => {
    if (!interaction.hasChanges) {
      close();
      return;
    }
    openConfirm({
      title: t('sidebar.close.confirm.title', 'Discard Changes'),
      message: t('sidebar.close.confirm.message', 'You have unsaved changes. Close without saving?'),
      onConfirm: close,
    });
  }, [t, interaction.hasChanges, close, openConfirm]);

  return { remove, save, close, closeAsking };
}
