// Map interactions on a published page against the fake map server: scroll
// triggers (at start, once or every time, after a late map), click triggers,
// batches and step-by-step runs, layers and markers. Time is controlled.
import { describe, expect, it } from 'vitest';
import { fakeCalls, scrollToY, scrollTopFor, usePageHarness } from './support/harness.js';
import { HEADINGS, IDS, action, clickTrigger, scrollTrigger, step, storyPage } from './fixtures/story.js';

const h = usePageHarness();

function open(options, openOptions = {}) {
  return h.open(storyPage(h.serverUrl, options), { clock: true, ...openOptions });
}

// Centres of the pans recorded on a map, as "x,y" texts.
async function pans(page, mapId = IDS.mapA) {
  return (await fakeCalls(page, mapId, 'animate')).filter((c) => c.center).map((c) => c.center.join(','));
}

async function recorded(page, mapId = IDS.mapA) {
  return (await fakeCalls(page, mapId))
    .filter((c) => ['animate', 'setVisible', 'setStatus', 'marker'].includes(c.type))
    .map((c) => {
      if (c.type === 'animate') return c.center ? `pan ${c.center.join(',')}` : `zoom ${c.resolution}`;
      if (c.type === 'setVisible') return `${c.visible ? 'show' : 'hide'} ${c.layer}`;
      if (c.type === 'setStatus') return `status ${c.layer} ${c.status}`;
      return `marker ${c.markerId} ${c.coordinates.join(',')}`;
    });
}

// Puts the element's top `offset` pixels below the window top and lets the
// throttled scroll check run.
async function bringIntoZone(page, elementId, offset) {
  await scrollToY(page, await scrollTopFor(page, elementId, offset));
  await page.clock.runFor(167);
}

const clickLink = (page) => page.click('#trigger-click');

describe('scroll triggers', () => {
  it('runs the trigger of a heading in the zone at start, and not again while scrolling on over it', async () => {
    const { page } = await open({
      storyFirst: true,
      actions: { 'action-1': action(IDS.mapA, [step.pan(111, 222)]) },
      triggers: { 'trigger-1': scrollTrigger(HEADINGS.harbour(), 'action-1') },
    });
    expect(await pans(page)).toEqual(['111,222']);
    await scrollToY(page, 20);
    await page.clock.runFor(167);
    expect(await pans(page)).toEqual(['111,222']);
  });

  it.each([
    ['every time', false, ['111,222', '333,444', '111,222']],
    ['once', true, ['111,222', '333,444']],
  ])('runs a trigger %s when its heading comes back into the zone', async (_label, once, expected) => {
    const { page } = await open({
      storyFirst: true,
      actions: {
        'action-1': action(IDS.mapA, [step.pan(111, 222)]),
        'action-2': action(IDS.mapA, [step.pan(333, 444)]),
      },
      triggers: {
        'trigger-1': scrollTrigger(HEADINGS.harbour(), 'action-1', once),
        'trigger-2': scrollTrigger(HEADINGS.lighthouse(), 'action-2'),
      },
    });
    await bringIntoZone(page, HEADINGS.lighthouse(), 100);
    await bringIntoZone(page, HEADINGS.harbour(), 50);
    expect(await pans(page)).toEqual(expected);
    const done = await page.evaluate(() => Array.from(window.triggeredOnce));
    expect(done).toEqual(once ? [`${HEADINGS.harbour()}-trigger-1`] : []);
  });

  it('keeps an element with a run-once and an every-time trigger, running only the every-time one again', async () => {
    const { page } = await open({
      storyFirst: true,
      actions: {
        'action-1': action(IDS.mapA, [step.pan(1, 1)]),
        'action-2': action(IDS.mapA, [step.pan(2, 2)]),
        'action-3': action(IDS.mapA, [step.pan(3, 3)]),
      },
      triggers: {
        'trigger-1': scrollTrigger(HEADINGS.harbour(), 'action-1', true),
        'trigger-2': scrollTrigger(HEADINGS.harbour(), 'action-2', false),
        'trigger-3': scrollTrigger(HEADINGS.lighthouse(), 'action-3'),
      },
    });
    // The element's triggers run one after another: the second pan waits.
    expect(await pans(page)).toEqual(['1,1']);
    await page.clock.runFor(1300);
    expect(await pans(page)).toEqual(['1,1', '2,2']);
    await bringIntoZone(page, HEADINGS.lighthouse(), 100);
    await bringIntoZone(page, HEADINGS.harbour(), 50);
    expect(await pans(page)).toEqual(['1,1', '2,2', '3,3', '2,2']);
  });

  it('runs the trigger of a heading already in the zone once its late map has mounted', async () => {
    const { page, warnings } = await open({
      storyFirst: true,
      maps: ['late', 'hills'],
      actions: { 'action-1': action(IDS.mapA, [step.pan(111, 222)]) },
      triggers: { 'trigger-1': scrollTrigger(HEADINGS.harbour(), 'action-1', true) },
    });
    expect(warnings('Map not registered with broker:')).toHaveLength(1);
    expect(await page.evaluate(() => window.triggeredOnce.size)).toBe(0);
    await page.evaluate((id) => window.FakeMapServer.mountLate(id), IDS.mapA);
    expect(await pans(page)).toEqual(['111,222']);
    expect(await page.evaluate(() => Array.from(window.triggeredOnce))).toEqual([`${HEADINGS.harbour()}-trigger-1`]);
  });

  it('skips a trigger whose action is missing and runs the next one', async () => {
    const { page, warnings } = await open({
      storyFirst: true,
      actions: { 'action-2': action(IDS.mapA, [step.pan(2, 2)]) },
      triggers: {
        'trigger-1': scrollTrigger(HEADINGS.harbour(), 'action-gone'),
        'trigger-2': scrollTrigger(HEADINGS.harbour(), 'action-2'),
      },
    });
    expect(warnings('No action found with ID:')).toHaveLength(1);
    expect(await pans(page)).toEqual(['2,2']);
  });
});

describe('click triggers', () => {
  it('run the first trigger action on every click and never navigate', async () => {
    const { page } = await open({
      actions: { 'action-1': action(IDS.mapA, [step.showLayer('rivers')]) },
      triggers: { 'trigger-click': clickTrigger('action-1') },
    });
    const url = page.url();
    await clickLink(page);
    await clickLink(page);
    expect(await recorded(page)).toEqual(['show rivers', 'show rivers']);
    expect(page.url()).toBe(url);
  });

  it('bind nothing when the page has no actions at all', async () => {
    const { page } = await open({ triggers: { 'trigger-click': clickTrigger('action-1') } });
    const url = page.url();
    await clickLink(page);
    expect(await page.evaluate(() => window.triggerManager.boundTriggers.size)).toBe(0);
    expect(page.url()).toBe(url);
  });
});

describe('running actions', () => {
  it('runs a concurrent action in batches of at most one pan and one zoom', async () => {
    const steps = [step.pan(10, 10), step.zoom(5), step.showLayer('rivers'), step.pan(20, 20), step.hideLayer('roads')];
    const { page } = await open({
      actions: { 'action-1': action(IDS.mapA, steps, true) },
      triggers: { 'trigger-click': clickTrigger('action-1') },
    });
    await clickLink(page);
    expect(await recorded(page)).toEqual(['pan 10,10', 'zoom 5', 'show rivers']);
    await page.clock.runFor(1100);
    expect(await recorded(page)).toEqual(['pan 10,10', 'zoom 5', 'show rivers']);
    await page.clock.runFor(200);
    expect(await recorded(page)).toEqual(['pan 10,10', 'zoom 5', 'show rivers', 'pan 20,20', 'hide roads']);
  });

  it('runs a sequential action step by step, waiting for each animation', async () => {
    const steps = [step.pan(10, 10), step.zoom(5), step.showLayer('rivers')];
    const { page } = await open({
      actions: { 'action-1': action(IDS.mapA, steps) },
      triggers: { 'trigger-click': clickTrigger('action-1') },
    });
    await clickLink(page);
    expect(await recorded(page)).toEqual(['pan 10,10']);
    await page.clock.runFor(1300);
    expect(await recorded(page)).toEqual(['pan 10,10', 'zoom 5']);
    await page.clock.runFor(1100);
    expect(await recorded(page)).toEqual(['pan 10,10', 'zoom 5', 'show rivers']);
    const view = await page.evaluate((id) => {
      const v = window.WebMapBroker.maps[id].getView();
      return { center: v.getCenter(), resolution: v.getResolution() };
    }, IDS.mapA);
    expect(view).toEqual({ center: [10, 10], resolution: 5 });
  });

  it('takes layer names from a list or from the values of an object, sets overlay status first, and warns about unknown steps', async () => {
    const steps = [
      { command: 'hide-layer', params: { first: 'labels', second: 'roads' }, meta: {} },
      { command: 'fly', params: {}, meta: {} },
      { command: 'show-basemap', params: ['aerial'], meta: {} },
      { command: 'hide-basemap', params: ['streets', 'nowhere'], meta: {} },
      { command: 'show-layer', params: ['labels'], meta: {} },
    ];
    const { page, warnings } = await open({
      actions: { 'action-1': action(IDS.mapA, steps) },
      triggers: { 'trigger-click': clickTrigger('action-1') },
    });
    await clickLink(page);
    await page.clock.runFor(10);
    expect(await recorded(page)).toEqual([
      'status labels 0',
      'hide labels',
      'hide roads',
      'show aerial',
      'hide streets',
      'status labels 2',
      'show labels',
    ]);
    expect(warnings('Unknown step command:')).toHaveLength(1);
    expect(warnings('Layer not found, visibility could not be changed:')).toHaveLength(1);
  });

  it('warns and does nothing for an action whose map is not registered', async () => {
    const { page, warnings } = await open({
      actions: { 'action-1': action('no-such-map', [step.pan(1, 1)]) },
      triggers: { 'trigger-click': clickTrigger('action-1') },
    });
    await clickLink(page);
    expect(warnings('Cannot run action, map not found:')).toHaveLength(1);
    expect(await recorded(page)).toEqual([]);
  });
});

describe('markers', () => {
  const markerState = (page, markerId) =>
    page.evaluate(
      ({ id, m }) => {
        const layer = window.WebMapBroker.getMarker(id, m);
        return layer
          ? { opacity: Math.round(layer.getOpacity() * 1000) / 1000, features: layer.getSource().getFeatures().length }
          : null;
      },
      { id: IDS.mapA, m: markerId },
    );

  it('places a marker that is not placed yet before showing it, and fades it in', async () => {
    const { page } = await open({
      actions: { 'action-1': action(IDS.mapA, [step.showMarker('marker-1', 1500, 2500, { colour: '#ff0000' })]) },
      triggers: { 'trigger-click': clickTrigger('action-1') },
    });
    await clickLink(page);
    expect(await recorded(page)).toEqual(['marker marker-1 1500,2500']);
    await page.clock.runFor(400);
    expect(await markerState(page, 'marker-1')).toEqual({ opacity: 1, features: 1 });
    const feature = await page.evaluate((id) => {
      const f = window.WebMapBroker.getMarker(id, 'marker-1').getSource().getFeatures()[0];
      return { markerId: f.get('markerId'), colour: f.get('colour'), visible: f.get('visible') };
    }, IDS.mapA);
    expect(feature).toEqual({ markerId: 'marker-1', colour: '#ff0000', visible: true });
  });

  it('places each marker of steps saved without a marker id at its own location', async () => {
    const unnamed = (x, y) => ({ command: 'show-marker', params: { x, y }, meta: { opacity: 1, colour: '#1976d2' } });
    const { page } = await open({
      actions: { 'action-1': action(IDS.mapA, [unnamed(1500, 2500), unnamed(1600, 2600)]) },
      triggers: { 'trigger-click': clickTrigger('action-1') },
    });
    await clickLink(page);
    await page.clock.runFor(400);
    await page.clock.runFor(400);
    expect(await recorded(page)).toEqual(['marker marker@1500,2500 1500,2500', 'marker marker@1600,2600 1600,2600']);
    expect(await markerState(page, 'marker@1500,2500')).toEqual({ opacity: 1, features: 1 });
    expect(await markerState(page, 'marker@1600,2600')).toEqual({ opacity: 1, features: 1 });
  });

  it('keeps a marker placed by a hide step unseen', async () => {
    const { page } = await open({
      actions: { 'action-1': action(IDS.mapA, [step.hideMarker('marker-2', 1500, 2500)]) },
      triggers: { 'trigger-click': clickTrigger('action-1') },
    });
    await clickLink(page);
    for (let i = 0; i < 10; i++) {
      await page.clock.runFor(50);
      expect(await markerState(page, 'marker-2')).toEqual({ opacity: 0, features: 1 });
    }
  });

  it('cancels a running fade when a new one starts on the same marker', async () => {
    const { page } = await open({});
    const results = await page.evaluate((id) => {
      const broker = window.WebMapBroker;
      broker.addMarker(id, 0, 0, { id: 'marker-1', opacity: 1, visible: false });
      window.__fades = [];
      broker.showMarker(id, 'marker-1', 1).then((r) => window.__fades.push(['show', r]));
      broker.hideMarker(id, 'marker-1').then((r) => window.__fades.push(['hide', r]));
      return broker.getMarker(id, 'marker-1').getOpacity();
    }, IDS.mapA);
    expect(results).toBe(0);
    await page.clock.runFor(600);
    expect(await markerState(page, 'marker-1')).toEqual({ opacity: 0, features: 1 });
    expect(await page.evaluate(() => window.__fades)).toEqual([
      ['show', false],
      ['hide', true],
    ]);
  });

  it('adds a second feature to an existing marker layer, resolves at once when the opacity is already reached, and removes markers', async () => {
    const { page, warnings } = await open({});
    const result = await page.evaluate(async (id) => {
      const broker = window.WebMapBroker;
      broker.addMarker(id, 0, 0, { id: 'marker-1', opacity: 1, visible: false });
      broker.addMarker(id, 5, 5, { id: 'marker-1', opacity: 1, visible: false });
      const features = broker.getMarker(id, 'marker-1').getSource().getFeatures().length;
      const immediate = await broker.showMarker(id, 'marker-1', 0);
      return {
        features,
        immediate,
        unknownMap: broker.addMarker('nowhere', 0, 0, { id: 'marker-9' }) === undefined,
        showMissing: await broker.showMarker(id, 'marker-9', 1),
        removed: broker.removeMarker(id, 'marker-1'),
        removedAgain: broker.removeMarker(id, 'marker-1'),
        groupLayers: broker.getLayer(id, broker.markerGroupName).getLayers().getLength(),
      };
    }, IDS.mapA);
    expect(result).toEqual({
      features: 2,
      immediate: true,
      unknownMap: true,
      showMissing: false,
      removed: true,
      removedAgain: false,
      groupLayers: 0,
    });
    expect(warnings('Cannot add marker, no map with ID:')).toHaveLength(1);
  });
});

describe('a whole story', () => {
  it('snaps past the banner, then drives each map from its own headings as the reader scrolls down and back up', async () => {
    const { page } = await open({
      actions: {
        'action-1': action(IDS.mapA, [step.pan(111, 222), step.zoom(10)], true),
        'action-2': action(IDS.mapB, [step.showMarker('marker-1', -5000, 7000), step.showLayer('rivers')], true),
      },
      triggers: {
        'trigger-1': scrollTrigger(HEADINGS.harbour(), 'action-1', true),
        'trigger-2': scrollTrigger(HEADINGS.hills(), 'action-2'),
      },
    });
    const banner = await page.evaluate(() => {
      const r = document.querySelector('.banner').getBoundingClientRect();
      return { top: scrollY + r.top, bottom: scrollY + r.bottom };
    });
    const wheelDown = () =>
      page.evaluate(() => {
        const e = new WheelEvent('wheel', { deltaY: 100, cancelable: true, bubbles: true });
        document.dispatchEvent(e);
        return e.defaultPrevented;
      });
    // The smooth scroll itself runs in real time; the snap lock on the page's clock.
    for (const stop of [banner.top, banner.bottom]) {
      expect(await wheelDown()).toBe(true);
      await expect.poll(() => page.evaluate(() => scrollY)).toBe(stop);
      await page.clock.runFor(800);
    }

    await bringIntoZone(page, HEADINGS.harbour(), 100);
    await bringIntoZone(page, HEADINGS.hills(), 100);
    await page.clock.runFor(1300);
    await bringIntoZone(page, HEADINGS.harbour(), 50);
    await page.clock.runFor(1300);
    expect(await recorded(page, IDS.mapA)).toEqual(['pan 111,222', 'zoom 10']);
    expect(await recorded(page, IDS.mapB)).toEqual(['marker marker-1 -5000,7000', 'show rivers']);
    const marker = await page.evaluate((id) => window.WebMapBroker.getMarker(id, 'marker-1').getOpacity(), IDS.mapB);
    expect(marker).toBe(1);
  });
});
