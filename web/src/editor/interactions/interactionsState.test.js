import { describe, expect, it } from 'vitest';
import { anchors, modelStore, pageInteractions, pan, workingOnM1 } from './interactionFixtures.testutil.js';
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

describe("the author's edits laid over the page", () => {
  const page = pageInteractions();
  const lost = { action: 'action-gone', name: 'Lost', once: false, origin: 'heading-valley', type: 'scroll' };
  const added = { action: 'action-1', name: 'New', once: false, origin: 'heading-hill', type: 'scroll' };
  const without = (map, ...ids) => Object.fromEntries(Object.entries(map).filter(([id]) => !ids.includes(id)));

  it.each([
    [
      'a deleted trigger whose action is missing stays deleted',
      { ...page, triggers: { ...page.triggers, 'trigger-9': lost } },
      (ops) => ops.deleteTrigger('trigger-9'),
      (p) => p,
      { actions: page.actions, triggers: page.triggers },
    ],
    [
      'a deleted trigger of an action aimed at another map stays deleted, with its action',
      page,
      (ops) => ops.deleteTrigger('trigger-3'),
      (p) => p,
      { actions: without(page.actions, 'action-3'), triggers: without(page.triggers, 'trigger-3') },
    ],
    [
      "what the page lost meanwhile stays lost, the author's additions come in",
      page,
      (ops) => ops.saveTrigger(added),
      (p) => ({ actions: without(p.actions, 'action-3'), triggers: without(p.triggers, 'trigger-3') }),
      {
        actions: without(page.actions, 'action-3'),
        triggers: { ...without(page.triggers, 'trigger-3'), 'trigger-5': added },
      },
    ],
    [
      "a record the author left alone is the page's own",
      page,
      () => {},
      (p) => ({ ...p, actions: { ...p.actions, 'action-3': { ...p.actions['action-3'], name: 'Renamed' } } }),
      {
        actions: { ...page.actions, 'action-3': { ...page.actions['action-3'], name: 'Renamed' } },
        triggers: page.triggers,
      },
    ],
  ])('%s', (_name, start, edit, pageNow, expected) => {
    const { ops } = modelStore(workingOnM1(start));
    edit(ops);
    expect(ops.mergedWithPage(pageNow(start))).toEqual(expected);
  });

  it("keeps the author's unsaved edits when the page's interactions change while they edit", () => {
    const { ops, state } = modelStore({ ...workingOnM1(), interactionsMode: true });
    ops.saveTrigger(added);
    const pageNow = { actions: without(page.actions, 'action-3'), triggers: without(page.triggers, 'trigger-3') };
    ops.followPage(pageNow.actions, pageNow.triggers);
    expect(ops.getInteractions()).toEqual({
      actions: pageNow.actions,
      triggers: { ...pageNow.triggers, 'trigger-5': added },
    });
    expect(state().snapshot).toEqual(pageNow);
  });

  it("drops the author's edits of a map that left the page, and keeps those of the maps that stay", () => {
    const { ops, state } = modelStore({ ...workingOnM1(), interactionsMode: true });
    ops.handleEditInteraction('trigger-1');
    const edited = ops.saveAction({ name: 'Hill top', steps: [pan('1.00', '2.00')] });
    ops.saveTrigger({ ...ops.getTriggerData(), name: 'Hill top', action: edited });
    ops.resetState();
    const made = ops.saveAction({ name: 'Made here', steps: [pan()] });
    ops.saveTrigger({ ...added, action: made });
    ops.handleEditInteraction('trigger-3');
    const river = { ...page.triggers['trigger-3'], name: 'River bend' };
    ops.saveTrigger(river);
    ops.setMapData('m2', 'b2');

    // The page as the model leaves it once m1 is gone.
    const pageNow = {
      actions: { 'action-3': page.actions['action-3'] },
      triggers: { 'trigger-3': page.triggers['trigger-3'] },
    };
    ops.followPage(pageNow.actions, pageNow.triggers, ['m1']);
    expect(ops.getInteractions()).toEqual({ actions: pageNow.actions, triggers: { 'trigger-3': river } });
    expect(state().snapshot).toEqual(pageNow);
  });

  it('starts again from the page when the map being worked on leaves, its other edits too', () => {
    const { ops } = modelStore({ ...workingOnM1(), interactionsMode: true });
    ops.deleteTrigger('trigger-3');
    const pageNow = {
      actions: { 'action-3': page.actions['action-3'] },
      triggers: { 'trigger-3': page.triggers['trigger-3'] },
    };
    ops.followPage(pageNow.actions, pageNow.triggers, ['m1']);
    expect(ops.getInteractions()).toEqual(pageNow);
  });

  it('keeps a trigger waiting for a missing action when a map leaves', () => {
    const start = { ...page, triggers: { ...page.triggers, 'trigger-9': lost } };
    const { ops } = modelStore({ ...workingOnM1(start), interactionsMode: true });
    const renamed = { ...lost, name: 'Still lost' };
    ops.handleEditInteraction('trigger-9');
    ops.saveTrigger(renamed);
    const pageNow = { actions: without(page.actions, 'action-3'), triggers: without(page.triggers, 'trigger-3') };
    ops.followPage(pageNow.actions, pageNow.triggers, ['m2']);
    expect(ops.getInteractions()).toEqual({ ...pageNow, triggers: { ...pageNow.triggers, 'trigger-9': renamed } });
  });

  it('starts again from the page outside interactions mode', () => {
    const { ops } = modelStore();
    ops.saveTrigger(added);
    ops.followPage({}, {});
    expect(ops.getInteractions()).toEqual({ actions: {}, triggers: {} });
  });
});
