// A location pick the author starts in a pan step and then leaves (typing
// the point instead, closing the step editor, closing the wizard and the
// list) is over: in the real application, with real pointer input, a plain
// click on the preview's map after the interactions editor has closed
// leaves the map block form's X and Y, and the page file's location of the
// map block, as they were.
import fs from 'node:fs/promises';

import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { parse } from 'yaml';

import { startOnMapPage } from './mapServerApp.js';
import { waitUntil } from './waiting.js';
import { waitForWorkspace } from './editorSteps.js';
import {
  answerQuestion,
  clickBlockButton,
  mapFormLocation,
  newInteractionWithAction,
  pickListOption,
  sidebar,
  sidebarText,
  testId,
  waitForSidebarText,
} from './interactionSteps.js';
import { click, inFrame, typeInto } from './pointer.js';
import { headingId } from '../page/support/render.js';

const MAP = '8e3fb185-9fa2-4db3-86c7-d3e4f5061728';
const STORY = '9f40c296-a0b3-4ec4-97d8-e4f506172839';
const FILLER = Array.from({ length: 6 }, (_, i) => `Paragraph ${i + 1} along the quay.`).join('\n\n');
const QUAY = headingId(STORY, 'Quay');
const STORED = { x: 1000, y: 2000 };

function page(server) {
  return {
    version: '1.0',
    locale: 'en-GB',
    theme: 'default',
    title: 'The Quay',
    blocks: [
      { type: 'webmap91', id: MAP, server, map: 'coast', coords: STORED, resolution: 50 },
      { type: 'centred', id: STORY, content: `## Quay\n\n${FILLER}` },
    ],
  };
}

const stepEditor = (selector) => sidebar(`[data-testid="step-editor"] ${selector}`);
const closeWizard = () => sidebar('[data-interactions-view="wizard"] [data-form-title-bar] button[aria-label="Close"]');

// Each way of leaving ends with the interactions editor closed and the map
// form shown again.
const LEAVE = {
  'typing the point instead': async (app) => {
    await typeInto(app, stepEditor('input[name="x"]'), '1500');
    await typeInto(app, stepEditor('input[name="y"]'), '2500');
    await click(app, testId('step-save'));
    await click(app, testId('wizard-finish'));
    await waitForSidebarText(app, 'Map Interactions');
    await click(app, testId('interactions-save'));
  },
  'closing the step editor': async (app) => {
    await click(app, testId('step-editor-close'));
    await answerQuestion(app, 'yes');
    await click(app, closeWizard());
    await answerQuestion(app, 'yes');
    await click(app, testId('interactions-back'));
  },
  'closing the wizard and the list': async (app) => {
    await click(app, closeWizard());
    await answerQuestion(app, 'yes');
    await click(app, testId('interactions-back'));
  },
};

describe('a pick left in a pan step', () => {
  let server;
  let folder;
  let pagePath;
  let app;

  const readPage = async () => parse(await fs.readFile(pagePath, 'utf8'));
  const zoomCaption = () =>
    app.executeScript(
      `return [...document.querySelectorAll('#sidebar-content form[data-block-form] .MuiTypography-caption')]
        .map((c) => c.textContent).find((t) => t.startsWith('Resolution')) ?? null`,
    );
  const cursorOverMap = () =>
    inFrame(app, () => app.executeScript(`return document.getElementById(${JSON.stringify(MAP)}).style.cursor`));

  beforeAll(async () => {
    ({ server, folder, pagePath, app } = await startOnMapPage({
      prefix: 'folvaren-left-picks-',
      fileName: 'quay.folvaren',
      makePage: page,
      mapIds: [MAP],
    }));
  });

  afterAll(async () => {
    await app?.close();
    await server?.close();
    if (folder) await fs.rm(folder, { recursive: true, force: true });
  });

  it.each(Object.keys(LEAVE).map((way, at) => [way, at]))(
    "is over when left by %s: a plain click on the map then leaves the map block's location alone",
    async (way, at) => {
      await clickBlockButton(app, MAP, 'btn-edit');
      await waitUntil('the map form', async () => (await mapFormLocation(app)).x !== null);
      const stored = await mapFormLocation(app);
      expect(stored).toEqual({ x: String(STORED.x), y: String(STORED.y) });

      await click(app, '//div[@id="sidebar-content"]//button[text()="Interactions"]');
      await waitForSidebarText(app, 'Map Interactions');
      await newInteractionWithAction(app, { name: `Quay ${at}`, anchor: QUAY, action: `Quay view ${at}` });
      await click(app, testId('step-add'));
      await pickListOption(app, 'step-command', '[data-command="pan"]');
      await click(app, stepEditor('[data-testid="pick-location"]'));
      await waitUntil('the crosshair over the map', async () => (await cursorOverMap()) === 'crosshair');

      await LEAVE[way](app);
      await waitUntil(
        'the map form again',
        async () => !(await sidebarText(app)).includes('Map Interactions') && (await mapFormLocation(app)).x !== null,
      );
      // The preview was told the pick is over.
      await waitUntil('the map without its crosshair', async () => (await cursorOverMap()) !== 'crosshair');

      // A plain click on the map, then the author zooms in with the map's
      // own control: the form follows that zoom, and anything the click had
      // sent the editor has arrived before it.
      const zoomBefore = await zoomCaption();
      await inFrame(app, async () => {
        await click(app, `[id="${MAP}"] canvas`, { offset: { x: 60, y: 40 } });
        await click(app, `[id="${MAP}"] .ol-zoom-in`);
      });
      const zoomAfter = await waitUntil('the form to follow the zoom', async () => {
        const caption = await zoomCaption();
        return caption !== zoomBefore ? caption : null;
      });
      expect(await mapFormLocation(app)).toEqual(stored);

      await click(app, '[data-testid="form-submit"]');
      await waitUntil('the block saved', () =>
        app.executeScript(`return document.querySelector('[data-testid="form-submit"]')?.disabled === true`),
      );
      await click(app, '[data-testid="form-close"]');
      await waitUntil(
        'the sidebar to close',
        async () => (await app.executeScript("return document.getElementById('sidebar').dataset.open")) === 'false',
      );
      await click(app, '#toolbar-save button[aria-label="Save"]');
      await waitForWorkspace(app, { unsaved: 'false' });
      const block = (await readPage()).blocks.find((candidate) => candidate.id === MAP);
      expect({ x: Number(block.coords.x), y: Number(block.coords.y) }).toEqual(STORED);
      expect(`Resolution:${block.resolution}`).toBe(zoomAfter);
    },
    300000,
  );
});
