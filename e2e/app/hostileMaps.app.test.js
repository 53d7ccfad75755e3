// Hostile map data met through the real application: a page file whose map
// records carry a `port` that names another host, opened from the command
// line and published, and a map server whose list and layers have names
// that are not text. A stand-in host on another loopback address records
// anything that would reach it. Every press is real pointer input.
import fs from 'node:fs/promises';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';

import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { stringify } from 'yaml';

import { waitForWorkspace } from './editorSteps.js';
import { answerFileDialog } from './fileDialogs.js';
import { startAppWithMapServer } from './mapServerApp.js';
import { click, inFrame } from './pointer.js';
import { waitUntil } from './waiting.js';
import { listedOptions, listOption, selectField, waitForListClosed, waitForText } from './selectSteps.js';
import { startFakeMapServer } from '../fake-map-server/server.mjs';

const SERVER_NAME = 'Fake maps';
const MAP_BLOCK_ID = '5f0e2a1b-3c4d-4e5f-8a6b-7c8d9e0f1a2b';
const SIDE_ID = '6a1b2c3d-4e5f-4a6b-9c7d-8e9f0a1b2c3d';
const SIDE_MAP_ID = '7b2c3d4e-5f6a-4b7c-8d9e-0f1a2b3c4d5e';
const centre = { x: 0, y: 0, resolution: 50 };

// A server on 127.0.0.2 that records every request.
async function startStandIn() {
  const requests = [];
  const server = http.createServer((req, res) => {
    requests.push(req.url);
    res.writeHead(200, { 'Content-Type': 'text/javascript', 'Access-Control-Allow-Origin': '*' });
    res.end('window.reachedStandIn = true;');
  });
  await new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(0, '127.0.0.2', resolve);
  });
  return {
    host: `127.0.0.2:${server.address().port}`,
    requests,
    close: () => {
      server.closeAllConnections();
      return new Promise((resolve) => server.close(() => resolve()));
    },
  };
}

describe('hostile map data in the application window', () => {
  let mapServer;
  let standIn;
  let app;
  let root;
  let pagePath;
  let serverHost;

  // The editor, not the error screen that replaces it after a failed drawing.
  const editorShown = () =>
    app.executeScript(
      "return Boolean(document.getElementById('workspace') && document.querySelector('[data-block-form=\"webmap91\"]'))",
    );
  const mapsInPreview = () =>
    inFrame(app, () => app.executeScript('return Object.keys(window.FakeMapServer?.maps ?? {})'));

  beforeAll(async () => {
    standIn = await startStandIn();
    mapServer = await startFakeMapServer({
      extraMaps: [
        { name: { label: 'Harbour' }, centre, crs: 27700 },
        { name: ['Hills'], centre, crs: 27700 },
        { name: 42, centre, crs: 27700 },
        { name: 'oddlayers', centre, crs: 27700, behaviour: 'odd-layers' },
      ],
    });
    serverHost = new URL(mapServer.url).host;
    root = await fs.mkdtemp(path.join(os.tmpdir(), 'folvaren-hostile-maps-'));
    pagePath = path.join(root, 'harbour.folvaren');
    const map = (extra) => ({
      baseLayer: '',
      coords: { x: 1000, y: 2000 },
      featureinformation: false,
      layerswitcher: false,
      popup: false,
      resolution: 50,
      scaleline: false,
      server: mapServer.url,
      ...extra,
    });
    const page = {
      version: '1.0',
      title: 'Harbour',
      blocks: [
        { type: 'webmap91', id: MAP_BLOCK_ID, ...map({ map: 'coast', port: `1@${standIn.host}` }) },
        {
          type: 'sidetext',
          id: SIDE_ID,
          narrative: { content: 'Beside the map' },
          feature: {
            type: 'webmap91',
            sticky: true,
            content: map({ id: SIDE_MAP_ID, map: 'hills', port: `${serverHost.split(':')[1]}@${standIn.host}/x?` }),
          },
        },
      ],
    };
    await fs.writeFile(pagePath, stringify(page));
    // This run's security policy admits the map server's host, not the stand-in's.
    app = await startAppWithMapServer(root, { name: SERVER_NAME, url: mapServer.url }, { args: [pagePath] });
  });

  afterAll(async () => {
    await app?.close();
    await mapServer?.close();
    await standIn?.close();
    if (root) await fs.rm(root, { recursive: true, force: true });
  });

  it('shows and publishes a page whose map ports name another host with the configured host only', async () => {
    await waitForWorkspace(app, { filePath: pagePath, blocks: 2, previewReady: 'true' });
    // Both maps load from the configured server, with its own port.
    await waitUntil('both maps in the preview', async () => (await mapsInPreview()).length === 2);
    const previewSources = await inFrame(app, () =>
      app.executeScript('return [...document.querySelectorAll(\'script[src*="/embedded/map/"]\')].map((s) => s.src)'),
    );
    expect(previewSources.map((src) => new URL(src).host)).toEqual([serverHost, serverHost]);

    const sitePath = path.join(root, 'harbour.html');
    await click(app, '#toolbar-publish [data-option="publish"]');
    await answerFileDialog(app, sitePath);
    const html = await waitUntil('the published page', () => fs.readFile(sitePath, 'utf8').catch(() => null));
    const sources = [...html.matchAll(/<script[^>]* src="?([^"\s>]+)/g)].map((m) => m[1].replaceAll('&amp;', '&'));
    const embeds = sources.filter((src) => src.includes('/embedded/map/'));
    expect(embeds.map((src) => new URL(src).host)).toEqual([serverHost, serverHost]);
    expect(html).not.toContain('127.0.0.2');
    expect(standIn.requests).toEqual([]);
  });

  it('keeps working with a map list and map layers whose names are not text', async () => {
    await click(app, '#toolbar-add-block');
    await click(app, '[data-block-card="webmap91"]');
    await click(app, selectField('server'));
    await click(app, listOption(mapServer.url));
    await waitForListClosed(app);
    await waitForText(app, selectField('map'), 'Select a map');
    await click(app, selectField('map'));
    expect(await listedOptions(app)).toEqual(['Select a map', '42', 'broken', 'coast', 'hills', 'late', 'oddlayers']);
    await click(app, listOption('oddlayers'));
    await waitForListClosed(app);
    await waitForWorkspace(app, { blocks: 3 });
    // The preview reports the map's layers; only those named by text are offered.
    await waitForText(app, selectField('baseLayer'), 'Default');
    await click(app, selectField('baseLayer'));
    expect(await listedOptions(app)).toEqual(['Default', 'streets', 'aerial']);
    await click(app, listOption('aerial'));
    await waitForListClosed(app);
    await waitForText(app, selectField('baseLayer'), 'aerial');
    expect(await editorShown()).toBe(true);
    expect(standIn.requests).toEqual([]);
  });
});
