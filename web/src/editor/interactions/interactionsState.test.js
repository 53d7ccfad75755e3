import { describe, expect, it } from 'vitest';
import { anchors, modelStore } from './interactionFixtures.testutil.js';
import { initialInteractionsState } from './interactionsState.js';

describe('what the preview reports', () => {
  it('replaces the page anchors only when they differ, and logs the change', () => {
    const { ops, state, logger } = modelStore(initialInteractionsState());
    ops.updatePageAnchors(anchors());
    expect(state().pageAnchors).toEqual(anchors());
    expect(logger.group).toHaveBeenCalledWith('[InteractionsState] Page anchors updated');
    expect(logger.debug.mock.calls).toEqual([
      ['Previous anchors:', '', []],
      ['New anchors:', '', anchors()],
    ]);

    const before = state();
    ops.updatePageAnchors(anchors());
    expect(state()).toBe(before);
    expect(logger.group).toHaveBeenCalledOnce();
  });

  it('stores the missing triggers; a report that is not a list counts as none', () => {
    const { ops, state } = modelStore();
    ops.setTriggersMissing(['trigger-2']);
    expect(state().triggersMissing).toEqual(['trigger-2']);
    ops.setTriggersMissing(undefined);
    expect(state().triggersMissing).toEqual([]);
  });
});

describe('the map being worked on', () => {
  it.each([
    [['m1', 'b1'], { webmapId: 'm1', blockId: 'b1', mapLayers: [], zoomSeries: [], mapName: null, serverUrl: null }],
    [
      ['m1', 'b1', [{ name: 'Roads' }], [10, 5], 'Trails', 'https://maps.example'],
      {
        webmapId: 'm1',
        blockId: 'b1',
        mapLayers: [{ name: 'Roads' }],
        zoomSeries: [10, 5],
        mapName: 'Trails',
        serverUrl: 'https://maps.example',
      },
    ],
  ])('setMapData(%j)', (args, expected) => {
    const { ops, state } = modelStore(initialInteractionsState());
    ops.setMapData(...args);
    const { webmapId, blockId, mapLayers, zoomSeries, mapName, serverUrl } = state();
    expect({ webmapId, blockId, mapLayers, zoomSeries, mapName, serverUrl }).toEqual(expected);
  });

  it('takes absent page interactions as empty maps', () => {
    const { ops } = modelStore();
    ops.setInteractions(undefined, null);
    expect(ops.getInteractions()).toEqual({ actions: {}, triggers: {} });
    expect(ops.getDefinition()).toEqual({ actions: {}, triggers: {} });
  });
});
