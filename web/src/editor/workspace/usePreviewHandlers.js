import { useCallback } from 'react';
import { createPreviewListener } from '../preview/previewListener.js';
import { mapStateMessageHandlers } from '../maps/mapStateMessages.js';
import { useMapState } from '../maps/MapStateProvider.jsx';
import { interactionMessageHandlers } from '../interactions/interactionMessages.js';
import { interactionHighlightHandler } from '../interactions/enterInteractions.js';
import { useInteraction } from '../interactions/InteractionsState.jsx';
import { useInteractionView } from '../interactions/InteractionViewProvider.jsx';
import { useConfig } from '../config/ConfigProvider.jsx';
import { useConfirm } from '../layout/ConfirmProvider.jsx';
import { useBroker } from '../messaging/MessageBrokerProvider.jsx';
import { useLatest } from '../hooks/useLatest.js';
import { useBlockRegistry } from '../blocks/BlockRegistryProvider.jsx';
import { useUnsavedWork } from '../unsaved/UnsavedWorkProvider.jsx';

// The one handler table for the preview's messages: the map state, the
// interactions model, the trigger indicators and whatever the block forms
// handle (formHandlers). `latest` holds the current values: {definition,
// typeRegistry, blockTypes, mapState, interaction, view, send, openConfirm, t,
// work, openSidebar, formHandlers}.
export function previewHandlerTable(latest) {
  const now = latest.current;
  return {
    ...mapStateMessageHandlers(now.mapState),
    ...interactionMessageHandlers(now.interaction),
    ...interactionHighlightHandler(() => latest.current),
    ...(now.formHandlers ?? {}),
  };
}

// A listener of stable identity that hands each message to the table built
// from the latest values.
export function usePreviewHandlers({ t, definition, openSidebar, formHandlers }) {
  const broker = useBroker();
  const openConfirm = useConfirm();
  const latest = useLatest({
    t,
    definition,
    typeRegistry: useBlockRegistry().typeRegistry,
    blockTypes: useConfig().blockType,
    mapState: useMapState(),
    interaction: useInteraction(),
    view: useInteractionView(),
    send: (...args) => broker.sendDataToPreview?.(...args),
    openConfirm,
    work: useUnsavedWork(),
    openSidebar,
    formHandlers,
  });
  return useCallback((message) => createPreviewListener(previewHandlerTable(latest))(message), [latest]);
}
