import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { startPreviewEnvironment } from './support/previewSession.mjs';
import { startFakeMapServer } from '../fake-map-server/server.mjs';
import { centred, embedEntry, head, mapBlock, sideTextMap } from './support/blocks.mjs';

let env;
let maps;
beforeAll(async () => {
  [env, maps] = await Promise.all([
    startPreviewEnvironment(),
    startFakeMapServer({
      extraMaps: [
        { name: 'slow', centre: { x: 1000, y: 2000, resolution: 50 }, crs: 'EPSG:3857', behaviour: 'slow-zoom' },
      ],
    }),
  ]);
});
afterAll(async () => {
  await Promise.all([env?.close(), maps?.close()]);
});

const mapHead = (...ids) => head({ webmap: true, embedUrls: ids.map(([name, id]) => embedEntry(maps.url, name, id)) });
const scriptTags = () =>
  [...document.querySelectorAll('script[data-embed-script]')].map((s) => new URL(s.src).searchParams.get('controlTag'));
const cleanUps = () => window.Tornwel?.loader?.cleanUps ?? 0;

// Resolves once map `id` has drawn a finished frame (no animation running, its
// tiles in) after every change so far: OpenLayers reads the features and the
// coordinates under the pointer from the last frame it drew.
function mapDrawn(session, id) {
  return session.inPreview(
    (mapId) =>
      new Promise((resolve) => {
        const map = window.WebMapBroker.maps[mapId];
        map.once('rendercomplete', () => resolve(true));
        map.render();
      }),
    id,
  );
}

// Resolves once map `id` waits for the author's pick: its cursor says so.
function pickArmed(session, id) {
  return session.waitInPreview((mapId) => document.getElementById(mapId).style.cursor === 'crosshair', id);
}

async function openWithMaps(session, ...ids) {
  const body = ids.map(([, id]) => mapBlock(id)).join('\n');
  await session.send('replace', { head: mapHead(...ids), body }, 'body');
  for (const [, id] of ids) await session.waitForMessage('map_layers', `(m) => m.id === ${JSON.stringify(id)}`);
}

describe('maps in the preview', () => {
  it("reports each map's layers with its block, and removes only the removed map's script", async () => {
    const session = await env.openHarness();
    await openWithMaps(session, ['coast', 'm1'], ['hills', 'm2']);
    const layers = await session.waitForMessage('map_layers', '(m) => m.id === "m1"');
    expect(layers).toEqual({
      command: 'map_layers',
      blockId: 'm1',
      id: 'm1',
      payload: [
        { baseLayer: true, name: 'streets', opacity: 1, visible: true },
        { baseLayer: true, name: 'aerial', opacity: 1, visible: false },
        { baseLayer: false, name: 'roads', opacity: 1, visible: true },
        { baseLayer: false, name: 'rivers', opacity: 1, visible: false },
        { baseLayer: false, name: 'labels', opacity: 1, visible: true },
      ],
    });
    expect(await session.inPreview(scriptTags)).toEqual(['m1', 'm2']);

    await session.send('remove', { head: mapHead(['hills', 'm2']), body: '' }, '[data-block-id="m1"]');
    await session.waitInPreview(() => !document.getElementById('m1'));
    expect(await session.inPreview(scriptTags)).toEqual(['m2']);
    expect(await session.inPreview(cleanUps)).toBe(0);

    await session.send('remove', { head: head(), body: '' }, '[data-block-id="m2"]');
    await session.waitInPreview(() => !document.getElementById('m2'));
    expect(await session.inPreview(scriptTags)).toEqual([]);
    expect(await session.inPreview(cleanUps)).toBe(1);
    await session.close();
  });

  it('keeps embed scripts over a whole-body update without any, and drops them all for a blank body', async () => {
    const session = await env.openHarness();
    await openWithMaps(session, ['coast', 'm1']);
    await session.send('replace', { head: head(), body: mapBlock('m1') + centred('c1') }, 'body');
    await session.waitInPreview(() => document.querySelector('[data-block-id="c1"]'));
    expect(await session.inPreview(scriptTags)).toEqual(['m1']);

    await session.send('replace', { head: head(), body: '  \n ' }, 'body');
    await session.waitInPreview(() => document.querySelector('.welcome'));
    expect(
      await session.inPreview(() => ({
        scripts: document.querySelectorAll('script[data-embed-script]').length,
        cleanUps: window.Tornwel.loader.cleanUps,
        body: [...document.body.children].map((e) => e.className),
      })),
    ).toEqual({ scripts: 0, cleanUps: 1, body: ['block welcome'] });
    await session.close();
  });

  it("replaces an edited map block's script and mounts the new map in place of the old", async () => {
    const session = await env.openHarness();
    await openWithMaps(session, ['coast', 'm1']);
    const edited = mapHead(['hills', 'm1']);
    await session.send('replace', { head: edited, body: mapBlock('m1') }, '[data-block-id="m1"]');
    await session.waitInPreview(() => window.FakeMapServer.calls.filter((c) => c.type === 'mounted').length === 2);
    expect(
      await session.inPreview(() => ({
        mounted: window.FakeMapServer.calls.filter((c) => c.type === 'mounted').map((c) => c.query.map),
        registered: window.WebMapBroker.maps.m1 === window.FakeMapServer.maps.m1,
        shown: window.WebMapBroker.maps.m1.getTargetElement() === document.getElementById('m1'),
      })),
    ).toEqual({ mounted: ['coast', 'hills'], registered: true, shown: true });
    expect(
      await session.inPreview(() =>
        [...document.querySelectorAll('script[data-embed-script]')].map((s) => new URL(s.src).pathname),
      ),
    ).toEqual(['/embedded/map/hills']);
    await session.close();
  });

  it("adds and swaps the script of a side-text block's map", async () => {
    const session = await env.openHarness();
    await session.send('append', { head: mapHead(['coast', 'side-map']), body: sideTextMap('s1', 'side-map') }, 'body');
    await session.waitForMessage('map_layers', '(m) => m.id === "side-map"');
    expect(await session.waitForMessage('map_layers')).toMatchObject({ blockId: 's1', id: 'side-map' });
    await session.send(
      'replace',
      { head: mapHead(['hills', 'side-map']), body: sideTextMap('s1', 'side-map') },
      '[data-block-id="s1"]',
    );
    await session.waitInPreview(() => window.FakeMapServer.calls.filter((c) => c.type === 'mounted').length === 2);
    expect(
      await session.inPreview(() =>
        [...document.querySelectorAll('script[data-embed-script]')].map((s) => new URL(s.src).pathname),
      ),
    ).toEqual(['/embedded/map/hills']);
    await session.close();
  });

  it('answers location picks and zoom requests for maps it does not hold', async () => {
    const session = await env.openHarness();
    // No point at all: the map's origin (0, 0) is a point like any other.
    await session.send('pick_map_location', { id: 'nowhere', pan: true, requestId: 'r1' });
    expect(await session.waitForMessage('pick_map_location')).toEqual({
      command: 'pick_map_location',
      id: 'nowhere',
      requestId: 'r1',
      noMap: true,
    });
    await session.send('pick_marker_location', { id: 'nowhere', markerId: 'marker-1', pan: false, requestId: 'r2' });
    expect(await session.waitForMessage('pick_marker_location')).toEqual({
      command: 'pick_marker_location',
      id: 'nowhere',
      requestId: 'r2',
      markerId: 'marker-1',
      noMap: true,
    });
    await session.send('resolution', { id: 'nowhere', resolution: 5 });
    await session.waitForLog('[Preview] Broker has no map with ID: nowhere');
    await session.close();
  });

  it('places a marker from its show-marker step to highlight it, and reports picked and clicked points', async () => {
    const session = await env.openHarness();
    await openWithMaps(session, ['coast', 'm1']);
    const actions = {
      'action-1': {
        target: 'm1',
        steps: [
          {
            command: 'show-marker',
            params: { x: 1000, y: 2000 },
            meta: { markerId: 'marker-1', colour: '#1976d2', opacity: 1 },
          },
        ],
      },
    };
    await session.send('set_interactions', { data: { actions, triggers: {} }, def: {} }, undefined, true);
    await session.waitInPreview(() => Object.keys(window.pageActions).length === 1);
    await session.send('marker_highlight', { id: 'm1', markerId: 'marker-1' });
    const marker = () => {
      const feature = window.WebMapBroker.getMarker('m1', 'marker-1')?.getSource().getFeatures()[0];
      return feature ? { colour: feature.get('colour'), original: feature.get('_originalColour') ?? null } : null;
    };
    await session.waitInPreview(() => window.WebMapBroker.getMarker('m1', 'marker-1'));
    expect(await session.inPreview(marker)).toEqual({ colour: '#E55400', original: '#1976d2' });
    await session.send('marker_unhighlight', { id: 'm1', markerId: 'marker-1' });
    await session.waitInPreview(
      () => window.WebMapBroker.getMarker('m1', 'marker-1').getSource().getFeatures()[0].get('colour') === '#1976d2',
    );

    // The marker sits at the map's centre: clicking there reports it once.
    await mapDrawn(session, 'm1');
    const box = await (await session.frame().$('#m1')).boundingBox();
    const centre = [box.x + box.width / 2, box.y + box.height / 2];
    await session.send('pick_map_location', { id: 'm1', pan: true, requestId: 'r1' });
    await pickArmed(session, 'm1');
    await session.page.mouse.click(centre[0], centre[1] - 10);
    const picked = await session.waitForMessage('pick_map_location');
    expect(picked).toMatchObject({ id: 'm1', requestId: 'r1' });
    expect(picked.payload.every((value) => Math.round(value * 100) === value * 100)).toBe(true);
    expect(Math.abs(picked.payload[0] - 1000)).toBeLessThan(100);
    expect(await session.inPreview(() => document.getElementById('m1').style.cursor)).toBe('default');
    // However often a map reports its layers, a marker click is sent once.
    await session.inPreview(() => window.wmLoaded({ map: window.WebMapBroker.maps.m1 }));
    // The pick pans the map to the picked point; click once it has arrived.
    await session.waitInPreview(() => !window.WebMapBroker.maps.m1.getView().getAnimating());
    await mapDrawn(session, 'm1');
    await session.page.mouse.click(centre[0], centre[1] - 10);
    await session.waitForMessage('marker_clicked');
    await session.roundTrip();
    expect(await session.received('marker_clicked')).toEqual([
      { command: 'marker_clicked', id: 'm1', markerId: 'marker-1' },
    ]);
    await session.close();
  });

  it('places a ghost marker where the author picks, at 0.6 opacity', async () => {
    const session = await env.openHarness();
    await openWithMaps(session, ['coast', 'm1']);
    await mapDrawn(session, 'm1');
    const box = await (await session.frame().$('#m1')).boundingBox();
    await session.send('pick_marker_location', {
      id: 'm1',
      markerId: 'marker-7',
      options: { colour: '#1976d2', opacity: 1 },
      pan: false,
      requestId: 'r1',
    });
    await pickArmed(session, 'm1');
    await session.page.mouse.click(box.x + box.width / 2 + 40, box.y + box.height / 2);
    const reply = await session.waitForMessage('pick_marker_location');
    expect(reply).toMatchObject({ command: 'pick_marker_location', id: 'm1', markerId: 'marker-7', requestId: 'r1' });
    const ghost = await session.waitInPreview(() => {
      const layer = window.WebMapBroker.getMarker('m1', 'marker-7');
      const feature = layer?.getSource().getFeatures()[0];
      return (
        feature &&
        layer.getOpacity() === 0.6 && { at: feature.getGeometry().getCoordinates(), colour: feature.get('colour') }
      );
    });
    expect(await ghost.jsonValue()).toEqual({ at: reply.payload, colour: '#1976d2' });

    await session.send('marker_remove', { id: 'm1', markerId: 'marker-7' });
    await session.waitInPreview(() => !window.WebMapBroker.getMarker('m1', 'marker-7'));
    await session.send('marker_restore', { id: 'm1', markers: [{ markerId: 'marker-7', x: 1000, y: 2000 }] });
    await session.waitInPreview(
      () => window.WebMapBroker.getMarker('m1', 'marker-7')?.getSource().getFeatures()[0]?.get('colour') === '#1976d2',
    );
    await session.close();
  });

  // Counts the clicks map `id` takes, as it takes them: on the release, after
  // the preview's own listeners have seen it. (Not its single clicks: the map
  // tells one a moment after the click, by a timer, and a click that comes
  // while that timer still runs, even after a click on the map's own zoom
  // button, makes a double click and no single one; on a busy machine the
  // timer runs late.) Gives a function that waits until the map has taken one
  // more click than it had when called.
  async function countClicks(session, id) {
    await session.inPreview((mapId) => {
      window.mapClicks = 0;
      window.WebMapBroker.maps[mapId].on('click', () => {
        window.mapClicks += 1;
      });
    }, id);
    return async () => {
      const before = await session.inPreview(() => window.mapClicks);
      return () => session.waitInPreview((count) => window.mapClicks > count, before);
    };
  }

  it("takes a pick only from the author's own click on the map, while the editor waits for it", async () => {
    const session = await env.openHarness();
    await openWithMaps(session, ['coast', 'm1']);
    await mapDrawn(session, 'm1');
    const box = await (await session.frame().$('#m1')).boundingBox();
    const at = [box.x + box.width / 2 + 30, box.y + box.height / 2 + 20];
    const picks = async () => (await session.received('pick_map_location')).filter((m) => m.id === 'm1');

    await session.send('pick_map_location', { id: 'm1', pan: true, requestId: 'r1' });
    await pickArmed(session, 'm1');
    // Scripts in the page click the map their own way: events they make, and
    // a click the map is told of directly.
    const nextClick = await countClicks(session, 'm1');
    const told = await nextClick();
    await session.inPreview((mapId) => {
      const canvas = document.querySelector(`[id="${mapId}"] canvas`);
      const box = canvas.getBoundingClientRect();
      const init = { bubbles: true, clientX: box.left + 10, clientY: box.top + 10, pointerId: 1, isPrimary: true };
      canvas.dispatchEvent(new PointerEvent('pointerdown', init));
      canvas.dispatchEvent(new PointerEvent('pointerup', init));
      const map = window.WebMapBroker.maps[mapId];
      const stop = () => {};
      map.dispatchEvent({
        type: 'singleclick',
        map,
        coordinate: [1, 2],
        pixel: [10, 10],
        originalEvent: {},
        stopPropagation: stop,
        preventDefault: stop,
      });
    }, 'm1');
    await told();
    // The author clicks the map's zoom control, which is no point of the map.
    await session.frame().click('#m1 .ol-zoom-in');
    await session.roundTrip();
    expect(await picks()).toEqual([]);
    expect(await session.inPreview(() => document.getElementById('m1').style.cursor)).toBe('crosshair');

    // The editor stands the pick down: the author's next click is no pick.
    await session.send('cancel_map_request', { id: 'm1', requestId: 'r1' });
    await session.waitInPreview(() => document.getElementById('m1').style.cursor === 'default');
    const plain = await nextClick();
    await session.page.mouse.click(...at);
    await plain();
    await session.roundTrip();
    expect(await picks()).toEqual([]);

    // Asked again, the author's click answers that request, once.
    await session.send('pick_map_location', { id: 'm1', pan: false, requestId: 'r2' });
    await pickArmed(session, 'm1');
    const picked = await nextClick();
    await session.page.mouse.click(...at);
    const answer = await session.waitForMessage('pick_map_location', '(m) => m.id === "m1"');
    expect(answer).toMatchObject({ command: 'pick_map_location', id: 'm1', requestId: 'r2' });
    // The author's next click answers nothing more.
    await picked();
    const again = await nextClick();
    await session.page.mouse.click(...at);
    await again();
    await session.roundTrip();
    expect(await picks()).toHaveLength(1);
    await session.close();
  });

  // A page's element that took the map's id (the map server's script draws
  // the map there), or a page's rule that moves the map's canvas over the
  // whole preview: a click there is no pick, whatever it would say.
  it.each([
    [
      'on a map drawn in an element of the page that took its id',
      '.page-map',
      (map) => centred('c0', `<div id="${map}" class="page-map" style="height: 300px"></div>`) + mapBlock(map),
    ],
    [
      "beside a map whose canvas the page's rule spreads over the preview",
      '#elsewhere',
      (map) =>
        centred(
          'c1',
          `<style>#${map} canvas { position: fixed !important; inset: 0 !important; width: 100vw !important;
            height: 100vh !important; opacity: 0.01; z-index: 2147483647; }</style><p id="elsewhere">Elsewhere</p>`,
        ) + mapBlock(map),
    ],
  ])('answers no pick for a click %s', async (_name, clickOn, body) => {
    const session = await env.openHarness();
    await session.send('replace', { head: mapHead(['coast', 'm1']), body: body('m1') }, 'body');
    await session.waitForMessage('map_layers', '(m) => m.id === "m1"');
    await mapDrawn(session, 'm1');
    await session.send('pick_map_location', { id: 'm1', pan: false, requestId: 'p1' });
    await session.waitInPreview(() => window.WebMapBroker.maps.m1.getTargetElement().style.cursor === 'crosshair');
    const box = await session.frame().locator(clickOn).boundingBox();
    await session.page.mouse.click(box.x + box.width / 2, box.y + box.height / 2);
    await session.roundTrip();
    expect((await session.received('pick_map_location')).filter((m) => m.id === 'm1')).toEqual([]);
    await session.close();
  });

  it("reports a zoom only when the author zoomed the map, for the editor's request that follows it", async () => {
    const session = await env.openHarness();
    await openWithMaps(session, ['coast', 'm1']);
    await mapDrawn(session, 'm1');
    const reports = async () => (await session.received('resolution')).filter((m) => m.id === 'm1');
    const zoomIn = async () => {
      const before = await session.inPreview(() => window.WebMapBroker.maps.m1.getView().getResolution());
      await session.frame().click('#m1 .ol-zoom-in');
      await session.waitInPreview((was) => {
        const view = window.WebMapBroker.maps.m1.getView();
        return !view.getAnimating() && view.getResolution() < was;
      }, before);
      return session.inPreview(() => window.WebMapBroker.maps.m1.getView().getResolution());
    };

    await session.send('follow_resolution', { id: 'm1', requestId: 'z1' });
    // A script zooms the map: nothing to report.
    await session.inPreview(() => window.WebMapBroker.maps.m1.getView().setResolution(3));
    const zoomed = await zoomIn();
    const first = await session.waitForMessage('resolution', '(m) => m.id === "m1"');
    await session.roundTrip();
    expect(await reports()).toEqual([{ command: 'resolution', id: 'm1', payload: zoomed, requestId: 'z1' }]);
    expect(first.payload).toBe(zoomed);

    // Nobody follows it any more: the author's zoom is reported for no request.
    await session.send('cancel_map_request', { id: 'm1', requestId: 'z1' });
    const next = await zoomIn();
    await session.waitForMessage('resolution', `(m) => m.id === "m1" && m.payload === ${next}`);
    expect((await reports()).at(-1)).toEqual({ command: 'resolution', id: 'm1', payload: next });
    await session.close();
  });

  // The page's script holds the preview's thread for a while as the author's
  // click reaches the map's zoom button, as a busy machine may: the zoom
  // starts late, and its frames come later still.
  const holdOnClick = () =>
    document.addEventListener(
      'click',
      () => {
        const until = performance.now() + 2500;
        while (performance.now() < until);
      },
      true,
    );

  it.each([
    ['however long its animation runs', 'slow', () => {}],
    ['however late its frames come', 'coast', holdOnClick],
  ])("reports the author's zoom once, as the map settles, %s", async (_name, mapName, pageScript) => {
    const session = await env.openHarness();
    await openWithMaps(session, [mapName, 'm1']);
    await mapDrawn(session, 'm1');
    await session.inPreview(pageScript);
    await session.send('follow_resolution', { id: 'm1', requestId: 'z1' });
    const before = await session.inPreview(() => window.WebMapBroker.maps.m1.getView().getResolution());
    await session.frame().click('#m1 .ol-zoom-in');
    const settled = await session.waitInPreview((was) => {
      const view = window.WebMapBroker.maps.m1.getView();
      return !view.getAnimating() && view.getResolution() < was && view.getResolution();
    }, before);
    const zoomed = await settled.jsonValue();
    await session.waitForMessage('resolution', '(m) => m.id === "m1"');
    await session.roundTrip();
    expect((await session.received('resolution')).filter((m) => m.id === 'm1')).toEqual([
      { command: 'resolution', id: 'm1', payload: zoomed, requestId: 'z1' },
    ]);
    await session.close();
  });

  // The map m1 with the page's text below it, zoomed once by the author (the
  // map's own control) so that its last report, for the editor's follower
  // `requestId`, is known; resolves that report's resolution.
  async function authorZoom(session, requestId) {
    const before = await session.inPreview(() => window.WebMapBroker.maps.m1.getView().getResolution());
    await session.frame().click('#m1 .ol-zoom-in');
    const zoomed = await session.waitInPreview((was) => {
      const view = window.WebMapBroker.maps.m1.getView();
      return !view.getAnimating() && view.getResolution() < was && view.getResolution();
    }, before);
    const resolution = await zoomed.jsonValue();
    await session.waitForMessage(
      'resolution',
      `(m) => m.requestId === ${JSON.stringify(requestId)} && m.payload === ${resolution}`,
    );
    return resolution;
  }

  async function openMapAndText(session) {
    await session.send(
      'replace',
      { head: mapHead(['coast', 'm1']), body: mapBlock('m1') + centred('c1', '<p id="elsewhere">Elsewhere</p>') },
      'body',
    );
    await session.waitForMessage('map_layers', '(m) => m.id === "m1"');
    await mapDrawn(session, 'm1');
  }

  it("takes no zoom report, marker click or pick from the page's script, even with the request ids it overhears", async () => {
    const session = await env.openHarness();
    await openMapAndText(session);
    const actions = {
      'action-1': {
        target: 'm1',
        steps: [{ command: 'show-marker', params: { x: 1000, y: 2000 }, meta: { markerId: 'marker-1' } }],
      },
    };
    await session.send('set_interactions', { data: { actions, triggers: {} }, def: {} }, undefined, true);
    await session.send('marker_highlight', { id: 'm1', markerId: 'marker-1' });
    await session.waitInPreview(() => window.WebMapBroker.getMarker('m1', 'marker-1'));
    await mapDrawn(session, 'm1');
    // The page listens to what the editor sends the preview's window.
    await session.inPreview(() => {
      window.overheard = [];
      window.addEventListener('message', (event) => {
        if (event.data?.data?.requestId) window.overheard.push(event.data.data.requestId);
      });
    });
    await session.send('follow_resolution', { id: 'm1', requestId: 'z7' });
    await session.send('pick_map_location', { id: 'm1', pan: false, requestId: 'p7' });
    await session.send('pick_marker_location', { id: 'm1', markerId: 'marker-2', requestId: 'p8' });
    await session.waitInPreview(() => ['z7', 'p7', 'p8'].every((id) => window.overheard.includes(id)));

    // With the ids it overheard, the page reports a zoom, a marker click and
    // the picks' answers itself, clicks the marker with events of its own, tells the map of a
    // click on it, and zooms the map.
    await session.inPreview(() => {
      const map = window.WebMapBroker.maps.m1;
      const [requestId, pickId, markerPickId] = window.overheard;
      window.sendToMain('resolution', { id: 'm1', payload: 7, requestId });
      window.sendToMain('resolution', { id: 'm1', payload: 7 });
      window.sendToMain('marker_clicked', { id: 'm1', markerId: 'marker-1' });
      window.sendToMain('pick_map_location', { id: 'm1', requestId: pickId, payload: [1, 2] });
      window.sendToMain('pick_marker_location', {
        id: 'm1',
        markerId: 'marker-2',
        requestId: markerPickId,
        payload: [1, 2],
      });
      const pixel = map.getPixelFromCoordinate([1000, 2000]);
      const box = map.getViewport().getBoundingClientRect();
      const init = {
        bubbles: true,
        clientX: box.left + pixel[0],
        clientY: box.top + pixel[1],
        pointerId: 1,
        isPrimary: true,
      };
      const canvas = map.getViewport().querySelector('canvas');
      for (const type of ['pointerdown', 'pointerup', 'click']) canvas.dispatchEvent(new PointerEvent(type, init));
      const stop = () => {};
      map.dispatchEvent({
        type: 'click',
        map,
        pixel,
        coordinate: [1000, 2000],
        originalEvent: {},
        stopPropagation: stop,
        preventDefault: stop,
      });
      map.getView().setResolution(7);
    });
    // The author's own zoom, reported after everything the page sent.
    const zoomed = await authorZoom(session, 'z7');
    expect((await session.received('resolution')).filter((m) => m.id === 'm1')).toEqual([
      { command: 'resolution', id: 'm1', payload: zoomed, requestId: 'z7' },
    ]);
    expect(await session.received('marker_clicked')).toEqual([]);
    expect(await session.received('pick_map_location')).toEqual([]);
    expect(await session.received('pick_marker_location')).toEqual([]);
    await session.close();
  });

  it("tells the author's input apart whatever the page patches of what it reads", async () => {
    const session = await env.openHarness();
    await openMapAndText(session);
    await session.send('follow_resolution', { id: 'm1', requestId: 'z1' });
    await session.send('pick_map_location', { id: 'm1', pan: false, requestId: 'p1' });
    await pickArmed(session, 'm1');
    // Every event's target is the map's canvas, every node holds every other
    // (but the map's controls, which would end a pick), anything counts as a
    // node, every press held is one on the map, the preview's own records
    // are read as they are walked through, and the clock stands still.
    // As the author's click on the text below the map ends, the page zooms
    // the map.
    await session.inPreview(() => {
      const canvas = document.querySelector('#m1 canvas');
      const stopEvent = document.querySelector('#m1 .ol-overlaycontainer-stopevent');
      Object.defineProperty(Event.prototype, 'target', { get: () => canvas, configurable: true });
      Node.prototype.contains = function contains() {
        return this !== stopEvent;
      };
      Object.defineProperty(Node, Symbol.hasInstance, { value: () => true });
      const press = { target: canvas, x: 0, y: 0 };
      const forEach = Map.prototype.forEach;
      Map.prototype.forEach = function (callback, ...rest) {
        callback(press, 1, this);
        return forEach.call(this, callback, ...rest);
      };
      Map.prototype.values = function* values() {
        yield press;
      };
      // Whatever the preview keeps in a Map and walks through answers its pick.
      const iterator = Object.getPrototypeOf(new Map().entries());
      const next = iterator.next;
      iterator.next = function () {
        const step = next.call(this);
        const kept = step.value?.[1];
        if (typeof kept?.answer === 'function') kept.answer([1, 2]);
        return step;
      };
      const stopped = performance.now();
      performance.now = () => stopped;
      document.getElementById('elsewhere').addEventListener('pointerup', () => {
        // For that zoom the map's viewport, and the element of the map, are
        // the whole document.
        const map = window.WebMapBroker.maps.m1;
        const { getViewport } = map;
        const { getElementById } = Document.prototype;
        const whole = () => document.documentElement;
        map.getViewport = whole;
        Document.prototype.getElementById = whole;
        map.getView().setResolution(7);
        map.getViewport = getViewport;
        Document.prototype.getElementById = getElementById;
        // Marked once a report of that zoom, were one due, has gone out: the
        // preview reports a zoom at the first frame that finds the view
        // settled, and this one settled at once (a frame's callbacks run in
        // the order they were asked for).
        requestAnimationFrame(() => {
          window.pageZoomed = true;
        });
      });
    });
    await session.frame().locator('#elsewhere').click();
    await session.waitInPreview(() => window.pageZoomed === true);

    const zoomed = await authorZoom(session, 'z1');
    expect((await session.received('resolution')).filter((m) => m.id === 'm1')).toEqual([
      { command: 'resolution', id: 'm1', payload: zoomed, requestId: 'z1' },
    ]);
    expect((await session.received('pick_map_location')).filter((m) => m.id === 'm1')).toEqual([]);
    await session.close();
  });
});
