import { describe, expect, it, vi } from 'vitest';
import { interactionHighlightHandler, enterInteractionsEditor } from './enterInteractions.js';
import { pageInteractions } from './interactionFixtures.testutil.js';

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

  it.each([
    [
      'a map block',
      { id: 'b1', type: 'webmap91', map: 'Trails', server: 'https://maps.example' },
      'Trails',
      'https://maps.example',
    ],
    [
      'a side-text block',
      { id: 'b1', type: 'sidetext', feature: { type: 'webmap91', content: { id: 'm1' } } },
      null,
      null,
    ],
  ])('from a trigger indicator on %s', (_name, block, mapName, serverUrl) => {
    const r = recorder();
    const definition = { blocks: [block], ...pageInteractions() };
    const mapState = { getLayers: vi.fn(() => layers), getZoomSeries: vi.fn(() => [1000, 500]) };
    const openSidebar = vi.fn(() => r.calls.push(['openSidebar']));
    const handlers = interactionHighlightHandler({
      getDefinition: () => definition,
      getMapState: () => mapState,
      getInteraction: () => r.interaction,
      getView: () => r.view,
      openSidebar,
    });
    handlers.interaction_highlight({
      command: 'interaction_highlight',
      elementId: 'heading-hill',
      webmapId: 'm1',
      blockId: 'b1',
    });
    expect(mapState.getLayers).toHaveBeenCalledWith('m1');
    expect(r.calls).toEqual([
      ['setMapData', 'm1', 'b1', layers, [1000, 500], mapName, serverUrl],
      ['setInteractions', definition.actions, definition.triggers],
      ['enterInteractionsMode'],
      ['highlightByElement', 'heading-hill', { actions: definition.actions, triggers: definition.triggers }],
      ['enterInteractions'],
      ['openSidebar'],
    ]);
  });
});
