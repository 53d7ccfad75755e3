// Map lists far beyond any real server's, met through the real application:
// the fake map server answers a generated list of 400,000 maps (40 MB), one
// of three maps that is larger still than the editor reads, and one longer
// than the editor offers. The author reads what the form says of each, and
// the editor answers every click within 2 s, the longest list included,
// from which a map is found and chosen. Every press is real pointer input.
import fs from 'node:fs/promises';
import os from 'node:os';
import path from 'node:path';

import { afterAll, beforeAll, describe, expect, it } from 'vitest';

import { restorePage, waitForEditor, workspaceState } from './editorSteps.js';
import { startAppWithMapServer } from './mapServerApp.js';
import { click, clickAt, typeKeys } from './pointer.js';
import { waitUntil } from './waiting.js';
import { listOption, listedOptions, selectField, textOf, waitForListClosed } from './selectSteps.js';
import { startFakeMapServer } from '../fake-map-server/server.mjs';

const SERVER_NAME = 'Fake maps';
const ESCAPE = '\uE00C';
const NOTICE = '[data-testid="map-list-notice"]';
// What the editor must never keep the author waiting for, from a press.
const ANSWER_LIMIT_MS = 2000;

describe('map lists beyond the limits in the application window', () => {
  let mapServer;
  let app;
  let root;

  const listRequests = () => mapServer.requests.filter((request) => request.path === '/embedded/maps');
  const mapField = () =>
    app.executeScript('return document.querySelector(arguments[0])?.value ?? null', 'input#muiselect_map');

  // The time from a press on `selector` until `answered()` holds. The press
  // goes to the element's centre as it is now drawn, without waiting for the
  // page to settle first (a spinner may run throughout).
  async function answerTime(selector, answered) {
    const point = await waitUntil(`${selector} drawn`, () =>
      app.executeScript(
        `const box = document.querySelector(arguments[0])?.getBoundingClientRect();
         return box && box.width > 0 ? { x: box.left + box.width / 2, y: box.top + box.height / 2 } : null;`,
        selector,
      ),
    );
    const start = Date.now();
    await clickAt(app, point);
    await waitUntil(`the answer to a press on ${selector}`, answered, 60000, 20);
    return Date.now() - start;
  }

  // Opens the map field with the pointer and closes it again, giving the
  // time until its list was shown.
  async function mapFieldAnswer() {
    const answerMs = await answerTime(selectField('map'), async () => (await listedOptions(app)).length > 0);
    await typeKeys(app, ESCAPE);
    await waitForListClosed(app);
    return answerMs;
  }

  // Makes the server answer `list`, has the form fetch it (choosing the
  // server, or pressing Refresh), and waits until the server has sent what
  // it sent and the form shows `notice`. Resolves what the server sent.
  async function fetchList(list, fetch, notice) {
    mapServer.answerMapList(list);
    const before = listRequests().length;
    await fetch();
    await waitUntil('the map list asked for', () => listRequests().length > before);
    const sent = await listRequests().at(-1).sent;
    await waitUntil(`the notice ${JSON.stringify(notice)}`, () =>
      app.executeScript(
        `return !document.querySelector('[data-testid="select-progress"]') &&
           document.querySelector(arguments[0])?.textContent === arguments[1]`,
        NOTICE,
        notice,
      ),
    );
    return sent;
  }

  const tooLarge = () => `The map list of ${mapServer.url} is larger than 4 MB and was not read.`;
  const refresh = () => click(app, '[data-testid="refresh-maps"]');

  beforeAll(async () => {
    mapServer = await startFakeMapServer();
    root = await fs.mkdtemp(path.join(os.tmpdir(), 'folvaren-huge-lists-'));
    app = await startAppWithMapServer(root, { name: SERVER_NAME, url: mapServer.url });
    await waitForEditor(app);
    await restorePage(app, { version: '1.0', locale: 'en-GB', theme: 'default', title: 'Maps', blocks: [] });
    await click(app, '#toolbar-add-block');
    await click(app, '[data-block-card="webmap91"]');
  });

  afterAll(async () => {
    await app?.close();
    await mapServer?.close();
    if (root) await fs.rm(root, { recursive: true, force: true });
  });

  it('reads no more than its limit of a 40 MB list, says so, and answers clicks as it reads', async () => {
    const sent = await fetchList(
      { entries: 400000, entryBytes: 100 },
      async () => {
        await click(app, selectField('server'));
        await click(app, listOption(mapServer.url));
        await waitForListClosed(app);
        // A press while the list comes in.
        const focusMs = await answerTime('input[name="x"]', () =>
          app.executeScript('return document.activeElement?.name === "x"'),
        );
        expect(focusMs).toBeLessThanOrEqual(ANSWER_LIMIT_MS);
      },
      tooLarge(),
    );
    // The editor stopped reading: the server never sent the whole list.
    const { sentBytes, complete } = sent;
    expect(complete).toBe(false);
    expect(sentBytes).toBeLessThan(20 * 1024 * 1024);

    expect(await mapFieldAnswer()).toBeLessThanOrEqual(ANSWER_LIMIT_MS);
    expect(await textOf(app, selectField('map'))).toBe('No maps available');
  });

  it('refuses a list of three maps that is larger than the limit as well', async () => {
    await fetchList({ entries: 3, entryBytes: 2 * 1024 * 1024 }, refresh, tooLarge());
    expect(await mapFieldAnswer()).toBeLessThanOrEqual(ANSWER_LIMIT_MS);
  });

  it('offers the first maps of a longer list, and the author finds and chooses one', async () => {
    const sent = await fetchList(
      { entries: 20000, entryBytes: 100 },
      refresh,
      `The map list of ${mapServer.url} holds more maps than the editor offers: only its first 5,000 are listed.`,
    );
    expect(sent.complete).toBe(true);
    expect(await mapFieldAnswer()).toBeLessThanOrEqual(ANSWER_LIMIT_MS);

    await click(app, selectField('map'));
    await typeKeys(app, '4321');
    await waitUntil('the matching map listed', async () => (await listedOptions(app)).join() === 'map-0004321');
    await click(app, listOption('map-0004321'));
    await waitForListClosed(app);
    expect(await mapField()).toBe('map-0004321');
    // Centred on the map's home view, and added to the page at once.
    await waitUntil('the map centred', async () =>
      app.executeScript(`return document.querySelector('input[name="x"]').value === '4320.000'`),
    );
    await waitUntil('the map block in the page', async () => (await workspaceState(app)).blocks === 1);
  });
});
