import { describe, expect, it, vi } from 'vitest';
import { interactionHighlightHandler, enterInteractionsEditor } from './enterInteractions.js';
import { pageInteractions } from './interactionFixtures.testutil.js';
import { blockTypeRegistry } from '../../blocks/registry.js';

// Records the calls made on the two providers' values, in order.
function recorder() {
  const calls = [];
  const spy =
    (name) =>
    (...args) =>
      calls.push([name, ...args]);
  const interaction = Object.fromEntries(
    ['setMapData', 'setInteractions', 'enterInteractionsMode'].map((n) => [n, spy(n)]),
  );
  const view = Object.fromEntries(['highlightByElement', 'enterInteractions'].map((n) => [n, spy(n)]));
  return { calls, interaction, view };
}

const layers = [{ name: 'Roads', baseLayer: true }];

describe('opening the interactions editor', () => {
  it("from a map form: map data, the page's interactions, the mode, then the list", () => {
    const r = recorder();
    enterInteractionsEditor({
      interaction: r.interaction,
      view: r.view,
      definition: { blocks: [] },
      map: {
        webmapId: 'm1',
        blockId: 'b1',
        layers,
        zoomSeries: [10, 5],
        mapName: 'Trails',
        serverUrl: 'https://maps.example',
      },
    });
    expect(r.calls).toEqual([
      ['setMapData', 'm1', 'b1', layers, [10, 5], 'Trails', 'https://maps.example'],
      ['setInteractions', {}, {}],
      ['enterInteractionsMode'],
      ['enterInteractions'],
    ]);
  });

  const mapBlock = { id: 'm1', type: 'webmap91', map: 'Trails', server: 'https://maps.example' };
  const sideText = {
    id: 'b-side',
    type: 'sidetext',
    feature: { type: 'webmap91', content: { id: 'm2', map: 'Coast', server: 'https://coast.example' } },
  };
  const textBlock = { id: 'b-text', type: 'centred', content: '## Hill' };

  // The indicator names the map of its element's trigger and the block that
  // holds the element: the editor opens on that map and its own block.
  it.each([
    ['a heading in a text block, for a map block', 'm1', 'b-text', ['m1', 'm1', 'Trails', 'https://maps.example']],
    [
      'a heading in a text block, for a side-text map',
      'm2',
      'b-text',
      ['m2', 'b-side', 'Coast', 'https://coast.example'],
    ],
    ['a heading beside its side-text map', 'm2', 'b-side', ['m2', 'b-side', 'Coast', 'https://coast.example']],
    [
      'a heading whose triggers name no action there, beside a side-text map',
      undefined,
      'b-side',
      ['m2', 'b-side', 'Coast', 'https://coast.example'],
    ],
  ])('from the trigger indicator of %s', (_name, webmapId, blockId, [mapId, mapBlockId, mapName, serverUrl]) => {
    const r = recorder();
    const definition = { blocks: [textBlock, mapBlock, sideText], ...pageInteractions() };
    const mapState = { getLayers: vi.fn(() => layers), getZoomSeries: vi.fn(() => [1000, 500]) };
    const openSidebar = vi.fn(() => r.calls.push(['openSidebar']));
    const handlers = interactionHighlightHandler(() => ({
      definition,
      typeRegistry: blockTypeRegistry,
      blockTypes: blockTypeRegistry.DEFAULT_BLOCK_TYPES,
      mapState,
      interaction: r.interaction,
      view: { ...r.view, showInteractions: false },
      // Nothing held: the owner lets the indicator go on at once.
      work: { askBeforeDropping: (_kinds, then) => then() },
      openSidebar,
    }));
    handlers.interaction_highlight({ command: 'interaction_highlight', elementId: 'heading-hill', webmapId, blockId });
    expect(mapState.getLayers).toHaveBeenCalledWith(mapId);
    expect(r.calls).toEqual([
      ['setMapData', mapId, mapBlockId, layers, [1000, 500], mapName, serverUrl],
      ['setInteractions', definition.actions, definition.triggers],
      ['enterInteractionsMode'],
      ['highlightByElement', 'heading-hill', { actions: definition.actions, triggers: definition.triggers }],
      ['enterInteractions'],
      ['openSidebar'],
    ]);
  });

  it('does not open on a map the page does not hold', () => {
    const r = recorder();
    const warn = vi.spyOn(console, 'warn').mockImplementation(() => {});
    const handlers = interactionHighlightHandler(() => ({
      definition: { blocks: [textBlock, mapBlock], ...pageInteractions() },
      typeRegistry: blockTypeRegistry,
      blockTypes: blockTypeRegistry.DEFAULT_BLOCK_TYPES,
      interaction: r.interaction,
      view: { ...r.view, showInteractions: false },
    }));
    handlers.interaction_highlight({ elementId: 'heading-hill', webmapId: undefined, blockId: 'b-text' });
    handlers.interaction_highlight({ elementId: 'heading-hill', webmapId: 'gone', blockId: 'b-text' });
    expect(r.calls).toEqual([]);
    expect(warn).toHaveBeenCalledTimes(2);
    warn.mockRestore();
  });
});
