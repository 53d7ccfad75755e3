// Map interactions authored in the real application against the loopback
// fake map server: a scroll trigger on a heading whose action pans and zooms
// the map and shows a marker picked in the preview; saved into the page
// file, published, run by the published page in Chromium, and deleted again.
import fs from 'node:fs/promises';
import os from 'node:os';
import path from 'node:path';

import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { parse, stringify } from 'yaml';

import { startApp } from './harness.js';
import { admitServers } from './mapServerApp.js';
import { waitUntil } from './waiting.js';
import { restorePage, waitForEditor } from './editorSteps.js';
import { acceptSuggestedFile } from './fileDialogs.js';
import {
  answerQuestion,
  clickIndicator,
  fieldValue,
  newInteractionWithAction,
  pickListOption,
  sidebar,
  testId,
  waitForSidebarText,
} from './interactionSteps.js';
import { click, findElement, inFrame } from './pointer.js';
import { startFakeMapServer } from '../fake-map-server/server.mjs';
import { launchBrowser, openPage } from '../page/support/browser.js';
import { headingId } from '../page/support/render.js';
import { serveFolder } from '../worker/serveFolder.js';

const MAP = '3e9c6f41-4a5d-4f6e-b172-8d9e0f1a2b34';
const STORY = '4fad7052-5b6e-4a7f-8283-9e0f1a2b3c45';
const FILLER = Array.from({ length: 8 }, (_, i) => `Paragraph ${i + 1} of the walk along the shore.`).join('\n\n');
const INTRO = headingId(STORY, 'Intro');
const HARBOUR = headingId(STORY, 'Harbour');

const introAction = {
  name: 'Intro view',
  target: MAP,
  concurrent: false,
  steps: [{ command: 'zoom', params: { resolution: 100 }, meta: {} }],
};
const introTrigger = { action: 'action-1', name: 'Intro', once: false, origin: INTRO, type: 'scroll' };

function page(server) {
  return {
    version: '1.0',
    locale: 'en-GB',
    theme: 'default',
    title: 'Harbour Walk',
    blocks: [
      { type: 'webmap91', id: MAP, server, map: 'coast', coords: { x: 1000, y: 2000 }, resolution: 50 },
      { type: 'centred', id: STORY, content: `## Intro\n\n${FILLER}\n\n## Harbour\n\n${FILLER}` },
    ],
    actions: { 'action-1': introAction },
    triggers: { 'trigger-1': introTrigger },
  };
}

const stepEditorText = (text) => `//div[@data-testid="step-editor"]//p[text()="${text}"]`;

describe('map interactions in the application window', () => {
  let server;
  let folder;
  let pagePath;
  let app;
  let browser;

  const readPage = async () => parse(await fs.readFile(pagePath, 'utf8'));
  const workspaceData = (key) =>
    app.executeScript(`return document.getElementById('workspace')?.dataset[${JSON.stringify(key)}] ?? ''`);

  // Presses Pick Location, then clicks the preview's map `offset` pixels
  // from its centre; resolves with the coordinates the fields then show.
  async function pickOnMap(offset) {
    await click(app, testId('pick-location'));
    await waitUntil('the pick button to be active', () =>
      app.executeScript(
        `return document.querySelector('#sidebar-content [data-testid="pick-location"]').dataset.active === 'true'`,
      ),
    );
    await inFrame(app, async () => {
      await waitUntil('the crosshair over the map', () =>
        app.executeScript(`return document.getElementById(${JSON.stringify(MAP)}).style.cursor === 'crosshair'`),
      );
      await click(app, `[id="${MAP}"] canvas`, { offset });
    });
    const point = await waitUntil('the picked coordinates', async () => {
      const x = await fieldValue(app, sidebar('input[name="x"]'));
      const y = await fieldValue(app, sidebar('input[name="y"]'));
      return x && y ? { x, y } : null;
    });
    // The map kept the pointer's press; the pick button's tooltip closes all
    // the same, rather than stay over the step editor's Save.
    await waitUntil(
      'the tooltip of Pick Location to close',
      async () =>
        !(await app.executeScript(
          `return [...document.querySelectorAll('[role="tooltip"]')].some((t) => t.textContent === 'Pick Location')`,
        )),
    );
    return point;
  }

  beforeAll(async () => {
    server = await startFakeMapServer();
    folder = await fs.mkdtemp(path.join(os.tmpdir(), 'folvaren-interactions-'));
    pagePath = path.join(folder, 'story.folvaren');
    await fs.writeFile(pagePath, stringify(page(server.url)));
    app = await startApp({
      beforeLaunch: (home) => admitServers(home.appDataDir, [server.url]),
    });
    await app.session.command('POST', '/window/rect', { width: 1500, height: 950 });
    await waitForEditor(app);
    // The page comes back as after a reload of the web view, with its file.
    await restorePage(app, page(server.url), { unsavedChanges: false, currentFilePath: pagePath });
  });

  afterAll(async () => {
    await app?.close();
    await browser?.close();
    await server?.close();
    if (folder) await fs.rm(folder, { recursive: true, force: true });
  });

  let picked;

  it("opens the list from the preview's trigger indicator with that trigger highlighted", async () => {
    await inFrame(app, () =>
      waitUntil('the map in the preview', () =>
        app.executeScript(`return Boolean(document.querySelector('[id="${MAP}"] canvas'))`),
      ),
    );
    await clickIndicator(app, INTRO);
    const card =
      await app.executeScript(`const card = document.querySelector('#sidebar-content [data-interaction="trigger-1"]');
      return card && { highlighted: card.dataset.highlighted, text: card.textContent }`);
    expect(card).toEqual({ highlighted: 'true', text: 'Intro' });
  });

  it("builds a scroll interaction that pans, zooms and shows a marker picked on the preview's map", async () => {
    await newInteractionWithAction(app, { name: 'Harbour tour', anchor: HARBOUR, action: 'Harbour view' });

    await click(app, testId('step-add'));
    await pickListOption(app, 'step-command', '[data-command="pan"]');
    picked = { pan: await pickOnMap({ x: 40, y: -30 }) };
    await click(app, testId('step-save'));
    await waitForSidebarText(app, 'Run steps concurrently');

    await click(app, testId('step-add'));
    await pickListOption(app, 'step-command', '[data-command="zoom"]');
    await waitForSidebarText(app, 'Resolution:25');
    await click(app, stepEditorText('+'));
    await waitForSidebarText(app, 'Resolution:10');
    await click(app, testId('step-save'));

    await click(app, testId('step-add'));
    await pickListOption(app, 'step-command', '[data-command="show-marker"]');
    picked.marker = await pickOnMap({ x: -50, y: 20 });
    await click(app, testId('step-save'));

    const params = await app.executeScript(
      'return [...document.querySelectorAll(\'#sidebar-content [data-testid="step-params"]\')].map((e) => e.textContent)',
    );
    expect(params).toEqual([
      `x: ${picked.pan.x}, y: ${picked.pan.y}`,
      'resolution: 10',
      `x: ${picked.marker.x}, y: ${picked.marker.y}`,
    ]);
    expect(picked.pan.x).toMatch(/^-?\d+\.\d\d$/);

    await click(app, testId('wizard-finish'));
    await waitForSidebarText(app, 'Harbour tour');
    expect(await workspaceData('unsaved')).toBe('true');
    await click(app, testId('interactions-save'));
    await waitUntil(
      'the sidebar to close',
      async () => (await app.executeScript("return document.getElementById('sidebar').dataset.open")) === 'false',
    );
  }, 300000);

  it("shows the new trigger's indicator in the preview and saves the interactions into the page file", async () => {
    await inFrame(app, () =>
      waitUntil('the Harbour indicator', () =>
        app.executeScript(`return Boolean(document.querySelector('#${HARBOUR} .trigger-indicator'))`),
      ),
    );
    await click(app, '#toolbar-save button[aria-label="Save"]');
    await waitUntil('the page to be saved', async () => (await workspaceData('unsaved')) === 'false');
    const saved = await readPage();
    expect(saved.triggers).toEqual({
      'trigger-1': introTrigger,
      'trigger-2': { action: 'action-2', name: 'Harbour tour', once: false, origin: HARBOUR, type: 'scroll' },
    });
    expect(saved.actions['action-1']).toEqual(introAction);
    expect(saved.actions['action-2']).toEqual({
      name: 'Harbour view',
      target: MAP,
      concurrent: false,
      steps: [
        { command: 'pan', params: picked.pan, meta: {} },
        { command: 'zoom', params: { resolution: 10 }, meta: {} },
        {
          command: 'show-marker',
          params: picked.marker,
          meta: { markerId: 'marker-1', opacity: 1, colour: '#1976d2' },
        },
      ],
    });
  });

  it('publishes a page that runs the interaction in Chromium when the heading is scrolled into view', async () => {
    await click(app, '#toolbar-publish button[aria-label="Publish"]');
    await acceptSuggestedFile(app, path.join(folder, 'story.html'));

    const site = await serveFolder(folder);
    browser = await launchBrowser();
    try {
      const { page: tab } = await openPage(browser, `${site.url}story.html`);
      await tab.waitForFunction((id) => window.FakeMapServer?.callsOf(id, 'mounted').length > 0, MAP);
      await tab.evaluate(
        (id) => window.scrollTo(0, window.scrollY + document.getElementById(id).getBoundingClientRect().top - 100),
        HARBOUR,
      );
      await tab.waitForFunction((id) => window.FakeMapServer.callsOf(id, 'marker').length > 0, MAP);
      const calls = await tab.evaluate((id) => window.FakeMapServer.callsOf(id), MAP);
      const pans = calls.filter((c) => c.type === 'animate' && c.center).map((c) => c.center.map((n) => n.toFixed(2)));
      expect(pans).toContainEqual([picked.pan.x, picked.pan.y]);
      expect(calls.some((c) => c.type === 'animate' && c.resolution === 10)).toBe(true);
      const marker = calls.find((c) => c.type === 'marker');
      expect(marker.markerId).toBe('marker-1');
      expect(marker.coordinates.map((n) => n.toFixed(2))).toEqual([picked.marker.x, picked.marker.y]);
    } finally {
      await site.close();
    }
  });

  it('deletes the interaction again from the list', async () => {
    await clickIndicator(app, HARBOUR);
    await click(app, sidebar('[data-interaction="trigger-2"] button[aria-label="Delete"]'));
    expect(await answerQuestion(app, 'yes')).toBe('Are you sure you want to delete the interaction "Harbour tour"?');
    await waitUntil('the card to go', async () => !(await findElement(app, sidebar('[data-interaction="trigger-2"]'))));
    await click(app, testId('interactions-save'));
    await click(app, '#toolbar-save button[aria-label="Save"]');
    await waitUntil('the page file without the interaction', async () => !(await readPage()).triggers['trigger-2']);
    const saved = await readPage();
    expect(saved.triggers).toEqual({ 'trigger-1': introTrigger });
    expect(saved.actions).toEqual({ 'action-1': introAction });
  });
});
