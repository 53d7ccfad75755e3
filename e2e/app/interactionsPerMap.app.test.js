// Two maps driven from headings of one text block, edited in the real
// application with real pointer input: each map's list holds its own
// interactions only, an unchanged Finish changes nothing, a deletion through
// an indicator is saved, a pan step picked on the preview's map leaves the
// map block's own location alone, and removing a map block takes its
// interactions along, with the interactions editor open on it and the edits
// it holds. The page file, the preview and the published page then hold
// exactly the interactions left.
import fs from 'node:fs/promises';
import path from 'node:path';
import { isDeepStrictEqual } from 'node:util';

import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { parse } from 'yaml';

import { startOnMapPage } from './mapServerApp.js';
import { waitUntil } from './waiting.js';
import { waitForWorkspace } from './editorSteps.js';
import { acceptSuggestedFile } from './fileDialogs.js';
import {
  answerQuestion,
  clickBlockButton,
  clickIndicator,
  fieldValue,
  mapFormLocation,
  newInteractionWithAction,
  pickListOption,
  sidebar,
  testId,
  waitForSidebarText,
} from './interactionSteps.js';
import { click, inFrame, previewScript, typeInto } from './pointer.js';
import { launchBrowser, openPage } from '../page/support/browser.js';
import { headingId } from '../page/support/render.js';
import { serveFolder } from '../worker/serveFolder.js';

const MAP_A = '5b0d8e52-6c7f-4a80-9394-a0b1c2d3e4f5';
const MAP_B = '6c1e9f63-7d80-4b91-a4a5-b1c2d3e4f506';
const STORY = '7d2fa074-8e91-4ca2-b5b6-c2d3e4f50617';
const FILLER = Array.from({ length: 6 }, (_, i) => `Paragraph ${i + 1} along the shore.`).join('\n\n');
const HEADINGS = ['Harbour', 'Lighthouse', 'Beacon', 'Pier'];
const [HARBOUR, LIGHTHOUSE, BEACON, PIER] = HEADINGS.map((text) => headingId(STORY, text));
const STORED_A = { x: 1000, y: 2000 };

const harbourAction = {
  name: 'Harbour view',
  target: MAP_A,
  concurrent: false,
  steps: [{ command: 'zoom', params: { resolution: 100 }, meta: {} }],
};
// Read from a page file that leaves `concurrent` out.
const lighthouseAction = {
  name: 'Lighthouse view',
  target: MAP_B,
  steps: [{ command: 'zoom', params: { resolution: 50 }, meta: {} }],
};
const beaconAction = {
  name: 'Beacon view',
  target: MAP_B,
  concurrent: false,
  steps: [{ command: 'pan', params: { x: '-5000.00', y: '7000.00' }, meta: {} }],
};
const scroll = (action, name, origin) => ({ action, name, once: false, origin, type: 'scroll' });
const harbourTrigger = scroll('action-1', 'Harbour', HARBOUR);

function page(server) {
  const content = [
    ...HEADINGS.map((text) => `## ${text}\n\n${FILLER}`),
    // A click trigger on the second map's action.
    'Walk <a id="trigger-9">to the beacon</a> and back.',
    // Room to scroll the last heading up into the trigger zone.
    FILLER,
    FILLER,
    FILLER,
  ].join('\n\n');
  return {
    version: '1.0',
    locale: 'en-GB',
    theme: 'default',
    title: 'Two Maps',
    blocks: [
      { type: 'webmap91', id: MAP_A, server, map: 'coast', coords: STORED_A, resolution: 50 },
      { type: 'centred', id: STORY, content },
      { type: 'webmap91', id: MAP_B, server, map: 'hills', coords: { x: -5000, y: 7000 }, resolution: 20 },
    ],
    actions: { 'action-1': harbourAction, 'action-2': lighthouseAction, 'action-3': beaconAction },
    triggers: {
      'trigger-1': harbourTrigger,
      'trigger-2': scroll('action-2', 'Lighthouse', LIGHTHOUSE),
      'trigger-3': scroll('action-3', 'Beacon', BEACON),
      'trigger-9': { action: 'action-3', name: 'To the beacon', once: false, type: 'click' },
    },
  };
}

describe('the interactions of two maps driven from one text block', () => {
  let server;
  let folder;
  let pagePath;
  let app;
  let browser;
  let picked;

  const readPage = async () => parse(await fs.readFile(pagePath, 'utf8'));
  const listed = () =>
    app.executeScript(
      "return [...document.querySelectorAll('#sidebar-content [data-interaction]')].map((c) => c.dataset.interaction)",
    );
  const previewInteractions = () =>
    previewScript(
      app,
      `return { actions: Object.keys(window.pageActions).sort(), triggers: Object.values(window.pageTriggers)
        .flat().map((t) => t.triggerId).sort(), link: document.getElementById('trigger-9')?.getAttribute('href') ?? null }`,
    );

  beforeAll(async () => {
    ({ server, folder, pagePath, app } = await startOnMapPage({
      prefix: 'folvaren-two-maps-',
      fileName: 'two-maps.folvaren',
      makePage: page,
      mapIds: [MAP_A, MAP_B],
    }));
  });

  afterAll(async () => {
    await app?.close();
    await browser?.close();
    await server?.close();
    if (folder) await fs.rm(folder, { recursive: true, force: true });
  });

  it("lists each map's own interactions, and saves a deletion made from an indicator", async () => {
    await clickIndicator(app, LIGHTHOUSE);
    expect(await listed()).toEqual(['trigger-2', 'trigger-3']);

    await click(app, sidebar('[data-interaction="trigger-2"] button[aria-label="Delete"]'));
    await answerQuestion(app, 'yes');
    await waitUntil('the card to go', async () => (await listed()).length === 1);
    await click(app, testId('interactions-save'));
    await waitUntil(
      'the sidebar to close',
      async () => (await app.executeScript("return document.getElementById('sidebar').dataset.open")) === 'false',
    );

    // The other map's heading in the same block opens the other map's list.
    await clickIndicator(app, HARBOUR);
    expect(await listed()).toEqual(['trigger-1']);
    // Finish without a change leaves nothing to save: the action keeps its map.
    await click(app, sidebar('[data-interaction="trigger-1"] button[aria-label="Edit"]'));
    await click(app, testId('wizard-next'));
    await click(app, testId('wizard-next'));
    await click(app, testId('wizard-finish'));
    await waitForSidebarText(app, 'Map Interactions');
    expect(
      await app.executeScript(
        `return document.querySelector('#sidebar-content [data-testid="interactions-save"]').disabled`,
      ),
    ).toBe(true);
    await click(app, testId('interactions-back'));
  }, 300000);

  it("builds a pan step picked on the map without moving the map block's own location", async () => {
    await clickBlockButton(app, MAP_A, 'btn-edit');
    await waitUntil('the map form', async () => (await mapFormLocation(app)).x !== null);
    const stored = await mapFormLocation(app);
    await click(app, '//div[@id="sidebar-content"]//button[text()="Interactions"]');
    await waitForSidebarText(app, 'Map Interactions');

    await newInteractionWithAction(app, { name: 'Pier tour', anchor: PIER, action: 'Pier view' });
    await click(app, testId('step-add'));
    await pickListOption(app, 'step-command', '[data-command="pan"]');

    // The map form below keeps its own Pick Location, hidden.
    await click(app, sidebar('[data-testid="step-editor"] [data-testid="pick-location"]'));
    await inFrame(app, async () => {
      await waitUntil('the crosshair over the map', () =>
        app.executeScript(`return document.getElementById(${JSON.stringify(MAP_A)}).style.cursor === 'crosshair'`),
      );
      await click(app, `[id="${MAP_A}"] canvas`, { offset: { x: 40, y: -30 } });
    });
    const stepField = (name) => fieldValue(app, sidebar(`[data-testid="step-editor"] input[name="${name}"]`));
    picked = await waitUntil('the picked coordinates', async () => {
      const x = await stepField('x');
      const y = await stepField('y');
      return x && y ? { x, y } : null;
    });
    // The map kept the pointer's press, yet the button lets go of the focus
    // and its tooltip closes rather than stay over the step's Save.
    await waitUntil(
      'the tooltip of Pick Location to close',
      async () =>
        !(await app.executeScript(
          `return [...document.querySelectorAll('[role="tooltip"]')].some((t) => t.textContent === 'Pick Location')`,
        )),
    );
    expect(await app.executeScript("return document.activeElement?.getAttribute('data-testid') ?? null")).not.toBe(
      'pick-location',
    );
    await click(app, testId('step-save'));
    await click(app, testId('wizard-finish'));
    await waitForSidebarText(app, 'Pier tour');
    await click(app, testId('interactions-save'));

    // The form is back, holding the block's own location, and saves it so.
    await waitUntil('the map form again', async () => (await mapFormLocation(app)).x !== null);
    expect(await mapFormLocation(app)).toEqual(stored);
    await click(app, '[data-testid="form-submit"]');
    await waitUntil('the block saved', () =>
      app.executeScript(`return document.querySelector('[data-testid="form-submit"]')?.disabled === true`),
    );
    await click(app, '[data-testid="form-close"]');
  }, 300000);

  it('removes the second map block with its interactions, also those edited in its open editor; the file and the preview hold what is left', async () => {
    // Opened from an indicator, with no form below: a step added to its
    // interaction, not saved yet.
    await clickIndicator(app, BEACON);
    await click(app, sidebar('[data-interaction="trigger-3"] button[aria-label="Edit"]'));
    await click(app, testId('wizard-next'));
    await click(app, testId('wizard-next'));
    await click(app, testId('step-add'));
    await pickListOption(app, 'step-command', '[data-command="pan"]');
    await typeInto(app, sidebar('[data-testid="step-editor"] input[name="x"]'), '12.5');
    await typeInto(app, sidebar('[data-testid="step-editor"] input[name="y"]'), '34.5');
    await click(app, testId('step-save'));
    await click(app, testId('wizard-finish'));
    await waitForSidebarText(app, 'Map Interactions');

    await clickBlockButton(app, MAP_B, 'btn-delete');
    await answerQuestion(app, 'yes');
    await waitForWorkspace(app, { blocks: 2 });
    // The editor went with its map.
    await waitUntil(
      'the sidebar to close',
      async () => (await app.executeScript("return document.getElementById('sidebar').dataset.open")) === 'false',
    );
    const left = { actions: ['action-1', 'action-4'], triggers: ['trigger-1', 'trigger-10'], link: null };
    await waitUntil('the preview to hold the interactions left', async () =>
      isDeepStrictEqual(await previewInteractions(), left),
    );

    await click(app, '#toolbar-save button[aria-label="Save"]');
    await waitForWorkspace(app, { unsaved: 'false' });
    const saved = await readPage();
    expect(saved.blocks.map((block) => block.id)).toEqual([MAP_A, STORY]);
    const mapA = saved.blocks[0];
    expect({ x: Number(mapA.coords.x), y: Number(mapA.coords.y) }).toEqual(STORED_A);
    expect(saved.actions).toEqual({
      'action-1': harbourAction,
      'action-4': {
        name: 'Pier view',
        target: MAP_A,
        concurrent: false,
        steps: [{ command: 'pan', params: picked, meta: {} }],
      },
    });
    expect(saved.triggers).toEqual({
      'trigger-1': harbourTrigger,
      'trigger-10': scroll('action-4', 'Pier tour', PIER),
    });
  }, 300000);

  it('publishes a page that holds and runs exactly those interactions', async () => {
    await click(app, '#toolbar-publish button[aria-label="Publish"]');
    await acceptSuggestedFile(app, path.join(folder, 'two-maps.html'));
    const site = await serveFolder(folder);
    browser = await launchBrowser();
    try {
      const { page: tab } = await openPage(browser, `${site.url}two-maps.html`);
      await tab.waitForFunction((id) => window.FakeMapServer?.callsOf(id, 'mounted').length > 0, MAP_A);
      expect(
        await tab.evaluate(() => ({
          actions: Object.keys(window.pageActions).sort(),
          triggers: Object.values(window.pageTriggers)
            .flat()
            .map((t) => t.triggerId)
            .sort(),
          link: document.getElementById('trigger-9')?.getAttribute('href') ?? null,
        })),
      ).toEqual({ actions: ['action-1', 'action-4'], triggers: ['trigger-1', 'trigger-10'], link: null });
      await tab.evaluate(
        (id) => window.scrollTo(0, window.scrollY + document.getElementById(id).getBoundingClientRect().top - 100),
        PIER,
      );
      await tab.waitForFunction(
        ([id, x, y]) =>
          window.FakeMapServer.callsOf(id, 'animate').some(
            (c) => c.center && c.center[0].toFixed(2) === x && c.center[1].toFixed(2) === y,
          ),
        [MAP_A, picked.x, picked.y],
      );
    } finally {
      await site.close();
    }
  }, 300000);
});
