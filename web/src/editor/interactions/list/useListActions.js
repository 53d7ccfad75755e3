import { useCallback } from 'react';
import { PreviewRequests } from '../../../shared/messages.js';
import { recordOf, shownMarkerSteps } from '../interactionRecords.js';
import { pageInteractionsOf } from '../pageInteractions.js';
import { discardInteractionEdits } from '../discardEdits.js';
import { Drops } from '../../unsaved/unsavedLayers.js';

// What the list's buttons do. interaction: useInteraction; send: the preview
// sender; definition, updateDef: the editor's page and its setter; leave({saved,
// hadChanges}): the block view's exit; openConfirm: the confirmation dialog;
// work: the owner of the unsaved work (useUnsavedWork).
export function useListActions({ t, interaction, send, definition, updateDef, leave, openConfirm, work }) {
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

  // The author's additions, changes and deletions go into the page as it is
  // now; what the author left alone stays as the page has it.
  const save = useCallback(() => {
    const hadChanges = interaction.hasChanges;
    const merged = interaction.mergedWithPage(pageInteractionsOf(definition));
    updateDef({ ...definition, actions: merged.actions, triggers: merged.triggers });
    leave({ saved: true, hadChanges });
  }, [interaction, definition, updateDef, leave]);

  const close = useCallback(() => {
    const hadChanges = interaction.hasChanges;
    if (hadChanges) discardInteractionEdits({ interaction, inWizard: false, send, definition });
    leave({ saved: false, hadChanges });
  }, [interaction, definition, send, leave]);

  // Back and the title bar's close both leave without saving, after the
  // question when the working copy holds edits.
  const closeAsking = useCallback(() => work.askBeforeDropping(Drops.interactionsEditor, close), [work, close]);

  return { remove, save, closeAsking };
}
