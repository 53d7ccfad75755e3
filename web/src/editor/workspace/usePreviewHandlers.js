import { useCallback } from 'react';
import { createPreviewListener } from '../preview/previewListener.js';
import { mapStateMessageHandlers } from '../maps/mapStateMessages.js';
import { useMapState } from '../maps/MapStateProvider.jsx';
import { interactionMessageHandlers } from '../interactions/interactionMessages.js';
import { interactionHighlightHandler } from '../interactions/enterInteractions.js';
import { useInteraction } from '../interactions/InteractionsState.jsx';
import { useInteractionView } from '../interactions/InteractionViewProvider.jsx';
import { useLatest } from '../hooks/useLatest.js';

// The one handler table for the preview's messages: the map state, the
// interactions model, the trigger indicators and whatever the block forms
// handle (formHandlers).
export function previewHandlerTable({ definition, mapState, interaction, view, openSidebar, formHandlers = {} }) {
  return {
    ...mapStateMessageHandlers(mapState),
    ...interactionMessageHandlers(interaction),
    ...interactionHighlightHandler({
      getDefinition: () => definition,
      getMapState: () => mapState,
      getInteraction: () => interaction,
      getView: () => view,
      openSidebar,
    }),
    ...formHandlers,
  };
}

// A listener of stable identity that hands each message to the table built
// from the latest values.
export function usePreviewHandlers({ definition, openSidebar, formHandlers }) {
  const latest = useLatest({
    definition,
    mapState: useMapState(),
    interaction: useInteraction(),
    view: useInteractionView(),
    openSidebar,
    formHandlers,
  });
  return useCallback((message) => createPreviewListener(previewHandlerTable(latest.current))(message), [latest]);
}
