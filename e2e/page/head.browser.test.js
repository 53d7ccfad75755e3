// The published head: its scripts, globals and styles, the maps announcing
// themselves to the broker, and the failure pin of maps that cannot load.
import { describe, expect, it } from 'vitest';
import { usePageHarness } from './support/harness.js';
import { IDS, storyPage } from './fixtures/story.js';

const h = usePageHarness();

function plainPage(extra = {}) {
  return {
    title: 'Plain <page>',
    blocks: [
      { type: 'centred', id: IDS.intro, content: '# Plain' },
      { type: 'footer', id: IDS.footer, content: 'End' },
    ],
    ...extra,
  };
}

describe('published head', () => {
  it('gives a page without maps two module scripts, one style sheet and no interaction globals', async () => {
    const { page, errors } = await h.open(plainPage());
    const head = await page.evaluate(() => ({
      title: document.title,
      scripts: Array.from(document.scripts).map((s) => s.type),
      styles: document.querySelectorAll('style').length,
      icons: document.querySelectorAll('link[rel="icon"]').length,
      globals: ['pageActions', 'pageTriggers', 'triggeredOnce', 'WebMapBroker'].filter((n) => n in window),
      throttle: typeof window.Throttle,
      onScroll: typeof window.onScroll,
    }));
    expect(head).toEqual({
      title: 'Plain <page>',
      scripts: ['module', 'module'],
      styles: 1,
      icons: 0,
      globals: [],
      throttle: 'function',
      onScroll: 'function',
    });
    expect(errors).toEqual([]);
  });

  it('writes the icon link and a theme sheet that wins ties over the base sheet', async () => {
    const { page } = await h.open(
      plainPage({ favicon: 'story_media/icon_123.png', themeCss: '.centred { max-width: 500px; }' }),
    );
    const result = await page.evaluate(() => ({
      icon: document.querySelector('link[rel="icon"]').getAttribute('href'),
      styles: document.querySelectorAll('style').length,
      width: getComputedStyle(document.querySelector('.centred')).maxWidth,
    }));
    expect(result).toEqual({ icon: 'story_media/icon_123.png', styles: 2, width: '500px' });
  });

  it('sets empty globals on a map page without interactions and loads one deferred embed script per map in block order', async () => {
    const { page, errors } = await h.open(storyPage(h.serverUrl));
    const result = await page.evaluate(() => ({
      actions: window.pageActions,
      triggers: window.pageTriggers,
      once: window.triggeredOnce instanceof Set && window.triggeredOnce.size,
      scripts: Array.from(document.scripts).map((s) =>
        s.src ? `defer:${s.defer}:${new URL(s.src).searchParams.get('controlTag')}` : s.type,
      ),
    }));
    expect(result).toEqual({
      actions: {},
      triggers: {},
      once: 0,
      scripts: ['module', 'module', 'module', 'module', `defer:true:${IDS.mapA}`, `defer:true:${IDS.mapB}`],
    });
    expect(errors).toEqual([]);
  });
});

describe('maps announcing themselves', () => {
  it('registers two maps under their element ids with the wheel scrolling the page', async () => {
    const { page } = await h.open(storyPage(h.serverUrl));
    const result = await page.evaluate(() => {
      const broker = window.WebMapBroker;
      return Object.keys(broker.maps).map((id) => ({
        id,
        inElement: broker.maps[id].getTargetElement() === document.getElementById(id),
        wheel: window.FakeMapServer.callsOf(id, 'mouseWheelZoom').map((c) => c.active),
      }));
    });
    expect(result).toEqual([
      { id: IDS.mapA, inElement: true, wheel: [false] },
      { id: IDS.mapB, inElement: true, wheel: [false] },
    ]);
    const query = h.server.embedRequests('coast').at(-1).query;
    expect(query).toMatchObject({
      controlTag: IDS.mapA,
      callback: 'window.wmMount',
      layersLoadedCallback: 'window.wmLoaded',
      errorcallback: 'window.wmErrorCallback',
    });
  });

  it('lets the wheel over a map scroll the page instead of zooming it', async () => {
    const { page } = await h.open(storyPage(h.serverUrl));
    await page.evaluate((id) => document.getElementById(id).scrollIntoView(), IDS.mapA);
    const before = await page.evaluate(
      (id) => ({ y: scrollY, res: window.WebMapBroker.maps[id].getView().getResolution() }),
      IDS.mapA,
    );
    const box = await page.locator(`[id="${IDS.mapA}"]`).boundingBox();
    await page.mouse.move(box.x + box.width / 2, box.y + box.height / 2);
    await page.mouse.wheel(0, 300);
    await expect.poll(() => page.evaluate(() => scrollY)).toBeGreaterThan(before.y);
    const res = await page.evaluate((id) => window.WebMapBroker.maps[id].getView().getResolution(), IDS.mapA);
    expect(res).toBe(before.res);
  });

  it('replaces a map announced twice under one id, with a warning', async () => {
    const { page, warnings } = await h.open(storyPage(h.serverUrl));
    const replaced = await page.evaluate((id) => {
      const broker = window.WebMapBroker;
      const first = broker.maps[id];
      const second = new window.ol.Map({ target: id, view: new window.ol.View({ center: [0, 0], resolution: 1 }) });
      window.wmMount({ map: second });
      return broker.maps[id] === second && broker.maps[id] !== first;
    }, IDS.mapA);
    expect(replaced).toBe(true);
    expect(warnings('[registerMap] Map already registered with ID:')).toHaveLength(1);
  });

  it('detaches maps from their elements on unmount and reset, warning about unknown ids', async () => {
    const { page, warnings } = await h.open(storyPage(h.serverUrl));
    const result = await page.evaluate(
      (ids) => {
        const broker = window.WebMapBroker;
        const maps = ids.map((id) => broker.maps[id]);
        broker.unmountMap(ids[0]);
        const afterUnmount = { kept: broker.hasMapWithId(ids[0]), target: maps[0].getTarget() ?? null };
        broker.unmountMap('nowhere');
        broker.reset();
        return { afterUnmount, targets: maps.map((m) => m.getTarget() ?? null), left: Object.keys(broker.maps) };
      },
      [IDS.mapA, IDS.mapB],
    );
    expect(result).toEqual({ afterUnmount: { kept: true, target: null }, targets: [null, null], left: [] });
    expect(warnings('WebMapBroker.unmountMap(): no map found with ID')).toHaveLength(1);
  });
});

describe('maps that fail', () => {
  it('draws one grey failure pin in the element of a map whose script cannot load, and leaves the other map alone', async () => {
    const { page } = await h.open(storyPage(h.serverUrl, { maps: ['coast', 'no-such-map'] }));
    const pins = () =>
      page.evaluate(
        (ids) => ids.map((id) => document.getElementById(id).querySelectorAll('svg[data-embed-failure="true"]').length),
        [IDS.mapA, IDS.mapB],
      );
    expect(await pins()).toEqual([0, 1]);
    await page.evaluate((id) => window.onEmbedFailure(id), IDS.mapB);
    expect(await pins()).toEqual([0, 1]);
    const look = await page.evaluate((id) => {
      const el = document.getElementById(id);
      const svg = el.querySelector('svg');
      return {
        display: el.style.display,
        border: el.style.border,
        width: svg.getAttribute('width'),
        fill: svg.querySelector('path').getAttribute('fill'),
      };
    }, IDS.mapB);
    expect(look).toEqual({ display: 'flex', border: '1px solid rgb(214, 214, 214)', width: '25%', fill: '#ddd' });
    expect(await page.evaluate(() => Object.keys(window.WebMapBroker.maps))).toEqual([IDS.mapA]);
  });

  it('only logs a map that reports a load error through its error callback', async () => {
    const { page, messages } = await h.open(storyPage(h.serverUrl, { maps: ['coast', 'broken'] }));
    expect(
      messages.some((m) => m.type === 'error' && m.text.startsWith('[wmErrorCallback] Error loading Web Map:')),
    ).toBe(true);
    expect(await page.evaluate((id) => document.getElementById(id).querySelectorAll('svg').length, IDS.mapB)).toBe(0);
  });

  it('warns when the failing element is not in the page', async () => {
    const { page, warnings } = await h.open(storyPage(h.serverUrl));
    await page.evaluate(() => window.onEmbedFailure('gone'));
    expect(warnings('Map block not found; could not add load failure placeholder icon:')).toHaveLength(1);
  });
});
