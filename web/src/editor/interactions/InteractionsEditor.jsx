import { useCallback, useEffect, useState } from 'react';
import PropTypes from 'prop-types';
import { useAppState } from '../state/AppStateProvider.jsx';
import { useConfirm } from '../layout/ConfirmProvider.jsx';
import { usePreviewSender } from '../preview/PreviewContext.jsx';
import { useMapState } from '../maps/MapStateProvider.jsx';
import { useZoomFollow } from '../maps/useMapRequests.js';
import { useInteraction } from './InteractionsState.jsx';
import { useInteractionView } from './InteractionViewProvider.jsx';
import { InteractionsList } from './list/InteractionsList.jsx';
import { useListActions } from './list/useListActions.js';
import { useWizardZoomSeries } from './useWizardZoomSeries.js';
import { useUnsavedLayer, useUnsavedWork } from '../unsaved/UnsavedWorkProvider.jsx';
import { Layer } from '../unsaved/unsavedLayers.js';
import { InteractionWizard } from './wizard/InteractionWizard.jsx';

// The sidebar's interactions editor for one map: the list of its
// interactions or the wizard building one. It keeps the preview and the
// page's unsaved flag in step while the author works. leave({saved,
// hadChanges}) is the block view's exit.
export function InteractionsEditor({ t, leave }) {
  const interaction = useInteraction();
  const view = useInteractionView();
  const send = usePreviewSender();
  const openConfirm = useConfirm();
  const work = useUnsavedWork();
  const { localDef, updateDef, setUnsavedChanges } = useAppState();
  const [isEdit, setIsEdit] = useState(false);
  const zoomSeries = useWizardZoomSeries(interaction);
  const actions = useListActions({ t, interaction, send, definition: localDef, updateDef, leave, openConfirm, work });

  const { hasChanges, actions: working, triggers, webmapId } = interaction;
  useUnsavedLayer(Layer.interactions, hasChanges);

  // While the editor is open, the map's zoom is its own: the map form hidden
  // below follows none of it, and a pick the form had asked for stands down.
  const { requests } = useMapState();
  useZoomFollow(webmapId, null);
  useEffect(() => {
    requests.cancelPick(send);
    // Once, as the editor opens.
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, []);
  const inList = view.inListView();
  const inWizard = view.inWizard();
  const activeAction = interaction.getActionData();
  const activeTrigger = interaction.getTriggerData();

  useEffect(() => {
    if (hasChanges) setUnsavedChanges(true);
  }, [hasChanges, setUnsavedChanges]);

  useEffect(() => {
    if (inList && interaction.hasChanges) interaction.syncInteractionsToPreview(send);
    // Sent when the working interactions change.
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [working, triggers, inList]);

  useEffect(() => {
    if (inWizard) interaction.syncInteractionsToPreview(send, true);
    // Sent when the wizard's action or trigger change.
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [activeAction, activeTrigger, inWizard]);

  const startNew = useCallback(() => {
    setIsEdit(false);
    interaction.startWizard();
    view.gotoWizard();
  }, [interaction, view]);
  const startEdit = useCallback(
    (item) => {
      setIsEdit(true);
      interaction.startWizard(item.id);
      view.gotoWizard();
    },
    [interaction, view],
  );

  if (inWizard) {
    return (
      <InteractionWizard
        t={t}
        interaction={interaction}
        isEdit={isEdit}
        zoomSeries={zoomSeries}
        send={send}
        openConfirm={openConfirm}
        done={view.gotoList}
      />
    );
  }
  return (
    <InteractionsList
      t={t}
      interaction={interaction}
      highlighted={view.highlighted}
      actions={actions}
      onNew={startNew}
      onEdit={startEdit}
    />
  );
}

InteractionsEditor.propTypes = {
  t: PropTypes.func.isRequired,
  leave: PropTypes.func.isRequired,
};
