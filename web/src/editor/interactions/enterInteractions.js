// Opening the interactions editor on one map: from a map form's
// Interactions button, or from a trigger indicator clicked in the preview.
import { MessageTypes } from '../../shared/messages.js';
import { interactionsMapData } from '../blocks/interactionsMapData.js';
import { log } from '../../shared/log.js';
import { discardInteractionEdits } from './discardEdits.js';
import { pageInteractionsOf } from './pageInteractions.js';
import { Drops } from '../unsaved/unsavedLayers.js';

// interaction: useInteraction; view: useInteractionView; definition: the
// page. map: {webmapId, blockId, layers, zoomSeries, mapName, serverUrl}.
// highlightElement: the element whose interactions are highlighted, if any.
/**
 * @param {{interaction: object, view: object, definition: object, highlightElement?: string,
 *   map: {webmapId: string, blockId: string, layers: object[], zoomSeries: number[], mapName?: string, serverUrl?: string}}} request
 */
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

const blocksOf = (definition) => (Array.isArray(definition?.blocks) ? definition.blocks : []);

// The block holding the map an indicator names, and the map's element id:
// the map the element's trigger drives, else the map of the block that holds
// the element (a side text beside its map); null when the page has neither.
/** @param {import('../../model/blockTypes/blockTypeRegistry.js').BlockTypeRegistry} typeRegistry */
export function indicatedMap(definition, typeRegistry, blockTypes, webmapId, blockId) {
  const mapIdOf = (block) => typeRegistry.mapElementIdOf(block, blockTypes);
  const blocks = blocksOf(definition);
  const driven = webmapId ? blocks.find((block) => mapIdOf(block) === webmapId) : undefined;
  if (driven) return { block: driven, webmapId };
  const holder = blocks.find((block) => block?.id === blockId);
  const own = mapIdOf(holder);
  return own ? { block: holder, webmapId: own } : null;
}

// Handler of the preview's "interaction_highlight" {elementId, webmapId,
// blockId}. get() gives the current page, the block types' registry and
// configured map, the hooks' current values, the preview sender, the owner
// of the unsaved work (`work`) and the sidebar's opener. Unsaved edits of an
// editor already open are dropped only after the owner's question.
export function interactionHighlightHandler(get) {
  return {
    [MessageTypes.highlightInteraction]: ({ elementId, webmapId, blockId }) => {
      const { definition, typeRegistry, blockTypes, work } = get();
      const found = indicatedMap(definition, typeRegistry, blockTypes, webmapId, blockId);
      if (!found) {
        log.warn('[interaction_highlight] No map in the page for the trigger of:', elementId);
        return;
      }
      const enter = () => {
        const now = get();
        if (now.view.showInteractions) {
          discardInteractionEdits({
            interaction: now.interaction,
            inWizard: now.view.inWizard(),
            send: now.send,
            definition: now.definition,
          });
        }
        enterInteractionsEditor({
          interaction: now.interaction,
          view: now.view,
          definition: now.definition,
          map: interactionsMapData(found.block, now.typeRegistry, now.blockTypes, {
            webmapId: found.webmapId,
            blockId: found.block.id,
            layers: now.mapState.getLayers(found.webmapId),
            zoomSeries: now.mapState.getZoomSeries(found.webmapId),
          }),
          highlightElement: elementId,
        });
        now.openSidebar?.();
      };
      work.askBeforeDropping(Drops.interactionsEditor, enter);
    },
  };
}
