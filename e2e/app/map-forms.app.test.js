// The map block form and the side-text form in the real window, against the
// fake map server on loopback: list a server's maps, choose one, see it in
// the preview, pick a location on it, zoom, save, open the block again (its
// zoom following the author's zoom on the preview's map, never one the
// page's script reports; at its stored zoom though the preview reported
// another; refusing a bad coordinate, asking before its changes are lost),
// and remove a block the form added by itself. Every press is real pointer
// input.
import fs from 'node:fs/promises';
import os from 'node:os';
import path from 'node:path';

import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { parse } from 'yaml';

import { startAppWithMapServer } from './mapServerApp.js';
import { restorePage, waitForEditor } from './editorSteps.js';
import { click, findElement, hover, inFrame, previewScript, typeKeys } from './pointer.js';
import { waitUntil } from './waiting.js';
import { chooseOption, selectField as select, textOf, waitForText as waitForTextOf } from './selectSteps.js';
import { startFakeMapServer } from '../fake-map-server/server.mjs';

const SERVER_NAME = 'Fake maps';
const SERIES_27700 = [1000, 500, 200, 100, 50, 25, 10, 5, 2, 1];
const COORD_MESSAGE = 'Enter a decimal number';

const form = (type) => `[data-block-form="${type}"]`;

describe('map forms in the application window', () => {
  let mapServer;
  let app;
  let root;
  let pagePath;
  let sitePath;

  const text = (selector) => textOf(app, selector);
  const value = (selector) => app.executeScript('return document.querySelector(arguments[0])?.value ?? null', selector);
  const workspace = () =>
    app.executeScript(`const w = document.getElementById('workspace');
      return { blocks: Number(w.dataset.blockCount), unsaved: w.dataset.unsaved, sidebar: document.getElementById('sidebar').dataset.open };`);
  const waitForText = (selector, expected) => waitForTextOf(app, selector, expected);
  const choose = (name, value, shown) => chooseOption(app, name, value, shown);

  // The map in the preview's block `blockId`: what it shows and how it is set.
  const previewMap = (blockId) =>
    inFrame(app, () =>
      app.executeScript(
        `const map = window.FakeMapServer?.maps?.[arguments[0]];
         if (!map) return null;
         const base = map.getLayers().getArray().find((layer) => layer.get('isBaseLayer') && layer.getVisible());
         return { resolution: map.getView().getResolution(), center: map.getView().getCenter(), base: base?.get('name') ?? null };`,
        blockId,
      ),
    );
  const previewBlockIds = () =>
    inFrame(app, () =>
      app.executeScript("return [...document.querySelectorAll('[data-block-id]')].map((b) => b.dataset.blockId)"),
    );

  async function savePage() {
    await click(app, '#toolbar-save button[aria-label="Save"]');
    await waitUntil('the page to be saved', async () => (await workspace()).unsaved === 'false');
    return parse(await fs.readFile(pagePath, 'utf8'));
  }

  beforeAll(async () => {
    mapServer = await startFakeMapServer();
    root = await fs.mkdtemp(path.join(os.tmpdir(), 'folvaren-maps-'));
    pagePath = path.join(root, 'story.folvaren');
    sitePath = path.join(root, 'story.html');
    app = await startAppWithMapServer(root, { name: SERVER_NAME, url: mapServer.url });
    await waitForEditor(app);
    // An empty page that already has its page and published files, so that
    // Save and Publish write without asking.
    await restorePage(
      app,
      { version: '1.0', locale: 'en-GB', theme: 'default', title: 'Maps', blocks: [] },
      {
        unsavedChanges: false,
        currentFilePath: pagePath,
        publishPath: sitePath,
      },
    );
  });

  afterAll(async () => {
    await app?.close();
    await mapServer?.close();
    if (root) await fs.rm(root, { recursive: true, force: true });
  });

  let mapBlockId;
  let picked;

  it("lists the server's maps, adds the chosen map at once and shows it in the preview", async () => {
    await click(app, '#toolbar-add-block');
    await click(app, '[data-block-card="webmap91"]');
    await waitForText(`${form('webmap91')} ${select('map')}`, 'No maps available');
    await choose('server', mapServer.url, SERVER_NAME);
    await waitForText(select('map'), 'Select a map');
    expect(mapServer.requests.filter((r) => r.path === '/embedded/maps')).toHaveLength(1);

    await choose('map', 'coast', 'coast');
    // Centred on the map's home view as the server gives it.
    expect(await value('input[name="x"]')).toBe('1000.000');
    expect(await value('input[name="y"]')).toBe('2000.000');
    const added = await waitUntil('the map block in the page', async () =>
      (await workspace()).blocks === 1 ? workspace() : null,
    );
    expect(added.sidebar).toBe('true');
    [mapBlockId] = await previewBlockIds();
    const shown = await waitUntil('the map in the preview', () => previewMap(mapBlockId));
    expect(shown).toMatchObject({ resolution: 50, center: [1000, 2000], base: 'streets' });
    // The preview's report of the map's layers fills the base maps.
    await waitForText(select('baseLayer'), 'Default');
    await waitUntil('the Pick Location button', () =>
      app.executeScript('return document.querySelector(\'[data-testid="pick-location"]\')?.disabled === false'),
    );
  });

  it("takes a location picked west of the map's centre and zooms the preview's map", async () => {
    await click(app, '[data-testid="pick-location"]');
    expect(
      await app.executeScript('return document.querySelector(\'[data-testid="pick-location"]\').dataset.active'),
    ).toBe('true');
    // 80 px left of and 20 px under the centre: x + y is below 0.
    await inFrame(app, () => click(app, `[id="${mapBlockId}"]`, { offset: { x: -80, y: 20 } }));
    await waitUntil('the picked location in the fields', async () => (await value('input[name="x"]')) !== '1000.000');
    picked = { x: await value('input[name="x"]'), y: await value('input[name="y"]') };
    expect(picked.x).toMatch(/^-\d+\.\d\d$/);
    expect(picked.y).toMatch(/^\d+\.\d\d$/);
    expect(Number(picked.x)).toBeGreaterThan(1000 - 82 * 50);
    expect(Number(picked.x)).toBeLessThan(1000 - 78 * 50);
    expect(Number(picked.x) + Number(picked.y)).toBeLessThan(0);
    expect(
      await app.executeScript('return document.querySelector(\'[data-testid="pick-location"]\').dataset.active'),
    ).toBe('false');

    // "+" steps from 50 to the next resolution of the series.
    await click(app, `//form[@data-block-form="webmap91"]//p[text()="+"]`);
    await waitUntil('the zoomed map in the preview', async () => (await previewMap(mapBlockId))?.resolution === 25);
    expect(
      await app.executeScript(
        "return [...document.querySelectorAll('.MuiTypography-caption')].map((c) => c.textContent).find((t) => t.startsWith('Resolution'))",
      ),
    ).toBe('Resolution:25');
    await choose('baseLayer', 'aerial', 'aerial');
  });

  it('saves the block with Save Block, and the page file holds it', async () => {
    await click(app, '[data-testid="form-submit"]');
    await waitUntil('the sidebar to close', async () => (await workspace()).sidebar === 'false');
    await waitUntil('the saved base map in the preview', async () => (await previewMap(mapBlockId))?.base === 'aerial');
    const page = await savePage();
    expect(page.blocks).toEqual([
      {
        type: 'webmap91',
        baseLayer: 'aerial',
        coords: { x: picked.x, y: picked.y },
        featureinformation: false,
        id: mapBlockId,
        layerswitcher: false,
        map: 'coast',
        popup: false,
        resolution: 25,
        scaleline: false,
        server: mapServer.url,
      },
    ]);
  });

  it('opens the stored block again from the preview with its stored values', async () => {
    await inFrame(app, async () => {
      await hover(app, `[data-block-id="${mapBlockId}"]`, { offset: { x: 0, y: -40 } });
      await click(app, `[data-block-id="${mapBlockId}"] .btn-edit`);
    });
    await waitForText(`${form('webmap91')} ${select('map')}`, 'coast');
    expect(await text(select('server'))).toBe(SERVER_NAME);
    expect(await text(select('baseLayer'))).toBe('aerial');
    expect(await value('input[name="x"]')).toBe(picked.x);
    expect(await value('input[name="y"]')).toBe(picked.y);
    expect(
      await app.executeScript(
        "return document.querySelector('[data-block-form] input[type=\"range\"]').getAttribute('aria-valuenow')",
      ),
    ).toBe(String(SERIES_27700.indexOf(25)));
    expect(await text('[data-testid="form-submit"]')).toBe('Save Block');
    await click(app, '[data-testid="form-close"]');
    await waitUntil('the sidebar to close', async () => (await workspace()).sidebar === 'false');
  });

  const openStoredMapBlock = async () => {
    await inFrame(app, async () => {
      await hover(app, `[data-block-id="${mapBlockId}"]`, { offset: { x: 0, y: -40 } });
      await click(app, `[data-block-id="${mapBlockId}"] .btn-edit`);
    });
    await waitForText(`${form('webmap91')} ${select('map')}`, 'coast');
  };
  const zoomShown = () =>
    app.executeScript(`return {
      position: document.querySelector('[data-block-form] input[type="range"]').getAttribute('aria-valuenow'),
      caption: [...document.querySelectorAll('.MuiTypography-caption')].map((c) => c.textContent).find((t) => t.startsWith('Resolution')),
    }`);
  const submitDisabled = () =>
    app.executeScript('return document.querySelector(\'[data-testid="form-submit"]\').disabled');
  const fieldMessage = (name) =>
    app.executeScript(
      `return document.querySelector('input[name="' + arguments[0] + '"]').closest('.MuiFormControl-root')
         .querySelector('.MuiFormHelperText-root')?.textContent ?? null`,
      name,
    );

  it("follows the author's zoom on the preview's map into the open form, never a zoom the page reports", async () => {
    // The page listens to what the editor sends the preview's window, and so
    // learns the id of the form's request to follow the map's zoom.
    await previewScript(
      app,
      `window.overheard = [];
      window.addEventListener('message', (event) => {
        const id = event.data?.data?.requestId;
        if (id) window.overheard.push(id);
      });`,
    );
    await openStoredMapBlock();
    const requestId = await waitUntil('the request id the page overhears', () =>
      previewScript(app, 'return window.overheard.at(-1) ?? null'),
    );
    // Every zoom the form shows from now on.
    await app.executeScript(
      `const caption = () => [...document.querySelectorAll('.MuiTypography-caption')].map((c) => c.textContent).find((t) => t.startsWith('Resolution'));
      window.zoomsShown = [caption()];
      new MutationObserver(() => {
        if (caption() !== window.zoomsShown.at(-1)) window.zoomsShown.push(caption());
      }).observe(document.body, { subtree: true, childList: true, characterData: true });`,
    );
    await previewScript(
      app,
      "window.sendToMain('resolution', { id: arguments[0], payload: 7, requestId: arguments[1] })",
      mapBlockId,
      requestId,
    );
    // The author zooms in with the map's own control: the form follows.
    await inFrame(app, () => click(app, `[id="${mapBlockId}"] .ol-zoom-in`));
    const zoomed = await waitUntil('the map zoomed in', async () => {
      // The form shows the map's resolution as the editor rounds it.
      const shown = Math.round((await previewMap(mapBlockId))?.resolution * 1000) / 1000;
      return shown < 25 && (await zoomShown()).caption === `Resolution:${shown}` ? shown : null;
    });
    expect(SERIES_27700).not.toContain(zoomed);
    const shown = await app.executeScript('return window.zoomsShown');
    expect(shown[0]).toBe('Resolution:25');
    expect(shown).not.toContain('Resolution:7');
    expect(await submitDisabled()).toBe(false);
  });

  it("opens the stored block at its stored zoom after the preview's map reported another", async () => {
    await click(app, '[data-testid="form-close"]');
    await waitForText('#alert-dialog-title', 'Discard Changes');
    await click(app, '[data-testid="confirm-yes"]');
    await waitUntil('the sidebar to close', async () => (await workspace()).sidebar === 'false');
    // The question's backdrop, fading out, would take the pointer.
    await waitUntil('the question to close', async () => !(await findElement(app, '[role="dialog"]')));
    await openStoredMapBlock();
    expect(await zoomShown()).toEqual({ position: String(SERIES_27700.indexOf(25)), caption: 'Resolution:25' });
    // Nothing changed: there is nothing to save.
    expect(await submitDisabled()).toBe(true);
  });

  it('refuses a typed coordinate that is no decimal, with a message under the field', async () => {
    // The notice of the last save lies over the foot of the form: close it.
    if (await app.executeScript('return Boolean(document.querySelector(\'[data-testid="notice"]\'))')) {
      await click(app, '[data-testid="notice"] button[aria-label="Close"]');
      await waitUntil('the notice to go', () =>
        app.executeScript('return !document.querySelector(\'[data-testid="notice"]\')'),
      );
    }
    await click(app, 'input[name="x"]');
    await typeKeys(app, '12,5', { replace: true });
    await waitUntil('the message under X coord', async () => (await fieldMessage('x')) === COORD_MESSAGE);
    expect(await fieldMessage('y')).toBe(null);
    await click(app, '[data-testid="form-submit"]');
    // Nothing was sent: the model's copy of the block keeps its location.
    expect(await fieldMessage('x')).toBe(COORD_MESSAGE);
    expect(await workspace()).toMatchObject({ sidebar: 'true', unsaved: 'false' });
    await click(app, 'input[name="x"]');
    await typeKeys(app, picked.x, { replace: true });
    await waitUntil('the message to go', async () => (await fieldMessage('x')) === null);
  });

  it('asks "Discard Changes" before closing the edited block with a change; No keeps it open', async () => {
    await click(app, 'input[name="scale"]');
    await click(app, '[data-testid="form-close"]');
    await waitForText('#alert-dialog-title', 'Discard Changes');
    expect(await text('#alert-dialog-description')).toBe('You have unsaved changes. Close without saving?');
    await click(app, '[data-testid="confirm-no"]');
    await waitUntil('the question to close', () =>
      app.executeScript("return !document.getElementById('alert-dialog-title')"),
    );
    expect(await app.executeScript('return document.querySelector(\'input[name="scale"]\').checked')).toBe(true);
  });

  it('saves the change, and the page file keeps the stored zoom and location', async () => {
    await click(app, '[data-testid="form-submit"]');
    await waitUntil('the change saved in the form', submitDisabled);
    await click(app, '[data-testid="form-close"]');
    await waitUntil('the sidebar to close', async () => (await workspace()).sidebar === 'false');
    const page = await savePage();
    expect(page.blocks[0]).toMatchObject({
      id: mapBlockId,
      coords: { x: picked.x, y: picked.y },
      resolution: 25,
      scaleline: true,
    });
  });

  it('closes the edited block without its change on "Yes"', async () => {
    await openStoredMapBlock();
    await click(app, 'input[name="layer_switch"]');
    await click(app, '[data-testid="form-close"]');
    await waitForText('#alert-dialog-title', 'Discard Changes');
    await click(app, '[data-testid="confirm-yes"]');
    await waitUntil('the sidebar to close', async () => (await workspace()).sidebar === 'false');
    expect((await workspace()).unsaved).toBe('false');
  });

  async function addSideTextMap() {
    await click(app, '#toolbar-add-block');
    await click(app, '[data-block-card="sidetext"]');
    await choose('feature_type', 'webmap91', 'Map');
    await choose('server', mapServer.url, SERVER_NAME);
    await waitForText(select('map'), 'Select a map');
    await choose('map', 'hills', 'hills');
    expect(await value('input[name="x"]')).toBe('-5000.00');
    await waitUntil('the side text in the page', async () => (await workspace()).blocks === 2);
    const ids = await previewBlockIds();
    const blockId = ids.find((id) => id !== mapBlockId);
    const mapId = await inFrame(app, () =>
      app.executeScript(
        'return document.querySelector(`[data-block-id="${arguments[0]}"] .map-embed`)?.id ?? null',
        blockId,
      ),
    );
    await waitUntil("the side text's map in the preview", () => previewMap(mapId));
    await waitForText(select('baseLayer'), 'Default');
    return { blockId, mapId };
  }

  it('adds a side text beside a map as soon as the map is chosen, and removes it when closed unsaved', async () => {
    const { blockId } = await addSideTextMap();
    expect((await workspace()).sidebar).toBe('true');
    await click(app, '[data-testid="form-close"]');
    await waitForText('#alert-dialog-title', 'Remove Block');
    expect(await text('#alert-dialog-description')).toBe(
      'Closing the form without saving will remove the block. Proceed?',
    );
    await click(app, '[data-testid="confirm-yes"]');
    await waitUntil('the side text to leave the page', async () => (await workspace()).blocks === 1);
    expect(await previewBlockIds()).toEqual([mapBlockId]);
    expect(blockId).not.toBe(mapBlockId);
  });

  it('saves a side text with its map, and the page and the published page hold both maps', async () => {
    const { blockId, mapId } = await addSideTextMap();
    await click(app, '[data-testid="form-submit"]');
    await waitUntil('the sidebar to close', async () => (await workspace()).sidebar === 'false');
    const page = await savePage();
    expect(page.blocks).toHaveLength(2);
    expect(page.blocks[1]).toMatchObject({
      type: 'sidetext',
      id: blockId,
      narrative: { content: '' },
      feature: {
        type: 'webmap91',
        sticky: true,
        content: {
          id: mapId,
          map: 'hills',
          server: mapServer.url,
          coords: { x: -5000, y: 7000 },
          resolution: 20,
          baseLayer: '',
        },
      },
    });

    await click(app, '#toolbar-publish button[aria-label="Publish"]');
    const html = await waitUntil('the published page', () => fs.readFile(sitePath, 'utf8').catch(() => null));
    expect(html).toContain(`${mapServer.url}embedded/map/coast`);
    expect(html).toContain(`${mapServer.url}embedded/map/hills`);
    expect(html).toContain(`id="${mapId}"`);
    expect(html).not.toContain('data-block-id');
  });
});
