// Opening the interactions editor on one map: from a map form's
// Interactions button, or from a trigger indicator clicked in the preview.
import { MessageTypes } from '../../shared/messages.js';
import { pageInteractionsOf } from './pageInteractions.js';

// interaction: useInteraction; view: useInteractionView; definition: the
// page. map: {webmapId, blockId, layers, zoomSeries, mapName, serverUrl}.
// highlightElement: the element whose interactions are highlighted, if any.
export function enterInteractionsEditor({ interaction, view, definition, map, highlightElement }) {
  const page = pageInteractionsOf(definition);
  interaction.setMapData(
    map.webmapId,
    map.blockId,
    map.layers,
    map.zoomSeries,
    map.mapName ?? null,
    map.serverUrl ?? null,
  );
  interaction.setInteractions(page.actions, page.triggers);
  interaction.enterInteractionsMode();
  if (highlightElement !== undefined) view.highlightByElement(highlightElement, page);
  view.enterInteractions();
}

const blockById = (definition, blockId) =>
  (Array.isArray(definition?.blocks) ? definition.blocks : []).find((block) => block?.id === blockId);

// Handler of the preview's "interaction_highlight" {elementId, webmapId,
// blockId}. The callbacks give the current page, the hooks' current values,
// and open the sidebar.
export function interactionHighlightHandler({ getDefinition, getMapState, getInteraction, getView, openSidebar }) {
  return {
    [MessageTypes.highlightInteraction]: ({ elementId, webmapId, blockId }) => {
      const definition = getDefinition();
      const mapState = getMapState();
      const block = blockById(definition, blockId);
      enterInteractionsEditor({
        interaction: getInteraction(),
        view: getView(),
        definition,
        map: {
          webmapId,
          blockId,
          layers: mapState.getLayers(webmapId),
          zoomSeries: mapState.getZoomSeries(webmapId),
          mapName: block?.map ?? null,
          serverUrl: block?.server ?? null,
        },
        highlightElement: elementId,
      });
      openSidebar?.();
    },
  };
}
