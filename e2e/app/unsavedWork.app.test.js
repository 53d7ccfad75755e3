// Nothing the author made in the sidebar is dropped without a question, in
// the real application with real pointer input: the toolbar's Save leaves
// the page marked unsaved while the interactions list holds an interaction
// the file lacks, and the list's Back and the window's close ask before it
// goes; Edit on another block in the preview asks before the open map form's
// typed value goes, also with the form lying under the interactions editor;
// an action deleted in the wizard comes back when the wizard is closed
// without saving.
import fs from 'node:fs/promises';

import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { parse } from 'yaml';

import { startOnMapPage } from './mapServerApp.js';
import { waitUntil } from './waiting.js';
import { openQuestion, recordNotices, waitForNotice } from './editorSteps.js';
import {
  answerQuestion,
  clickBlockButton,
  clickIndicator,
  mapFormLocation,
  newInteractionWithAction,
  pickListOption,
  sidebar,
  testId,
  waitForSidebarText,
} from './interactionSteps.js';
import { click, typeInto, typeKeys } from './pointer.js';
import { headingId } from '../page/support/render.js';

const MAP = '8e3f0b74-9fa2-4db3-86c7-d3e4f5061728';
const STORY = '9f4a1c85-a0b3-4ec4-97d8-e4f506172839';
const FILLER = Array.from({ length: 6 }, (_, i) => `Paragraph ${i + 1} along the quay.`).join('\n\n');
const [HARBOUR, PIER] = ['Harbour', 'Pier'].map((text) => headingId(STORY, text));

const harbourAction = {
  name: 'Harbour view',
  target: MAP,
  concurrent: false,
  steps: [{ command: 'zoom', params: { resolution: 100 }, meta: {} }],
};
const harbourTrigger = { action: 'action-1', name: 'Harbour', once: false, origin: HARBOUR, type: 'scroll' };

function page(server) {
  return {
    version: '1.0',
    locale: 'en-GB',
    theme: 'default',
    title: 'Quay Walk',
    blocks: [
      { type: 'webmap91', id: MAP, server, map: 'coast', coords: { x: 1000, y: 2000 }, resolution: 50 },
      { type: 'centred', id: STORY, content: `## Harbour\n\n${FILLER}\n\n## Pier\n\n${FILLER}\n\n${FILLER}` },
    ],
    actions: { 'action-1': harbourAction },
    triggers: { 'trigger-1': harbourTrigger },
  };
}

describe("the author's unsaved work in the sidebar", () => {
  let server;
  let folder;
  let pagePath;
  let app;

  const readPage = async () => parse(await fs.readFile(pagePath, 'utf8'));
  const listed = () =>
    app.executeScript(
      "return [...document.querySelectorAll('#sidebar-content [data-interaction]')].map((c) => c.dataset.interaction)",
    );
  const saveDisabled = () =>
    app.executeScript('return document.querySelector(\'#toolbar-save button[aria-label="Save"]\').disabled');
  const toolbarSave = () => click(app, '#toolbar-save button[aria-label="Save"]');

  beforeAll(async () => {
    ({ server, folder, pagePath, app } = await startOnMapPage({
      prefix: 'folvaren-unsaved-',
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

  it("keeps the page marked unsaved when Save writes it while the list holds an interaction, and Back and the window's close ask", async () => {
    await clickIndicator(app, HARBOUR);
    await newInteractionWithAction(app, { name: 'Pier tour', anchor: PIER, action: 'Pier view' });
    await click(app, testId('step-add'));
    await pickListOption(app, 'step-command', '[data-command="pan"]');
    await typeInto(app, sidebar('[data-testid="step-editor"] input[name="x"]'), '12.5');
    await typeInto(app, sidebar('[data-testid="step-editor"] input[name="y"]'), '34.5');
    await click(app, testId('step-save'));
    await click(app, testId('wizard-finish'));
    await waitForSidebarText(app, 'Pier tour');

    await recordNotices(app);
    await toolbarSave();
    await waitForNotice(app, 'Saved page with issues: quay.folvaren (edits still open in the sidebar are not in it)');
    expect(Object.keys((await readPage()).triggers)).toEqual(['trigger-1']);
    expect(await saveDisabled()).toBe(false);

    await click(app, testId('interactions-back'));
    expect(await answerQuestion(app, 'no')).toBe('You have unsaved changes. Close without saving?');
    expect(await listed()).toEqual(['trigger-1', 'trigger-2']);

    await app.sendCloseRequest();
    await waitUntil('the exit question', () => openQuestion(app));
    expect(await openQuestion(app)).toEqual({
      title: 'Exit Folvaren',
      message: 'You have unsaved changes. Proceed to exit without saving changes?',
    });
    await click(app, '[data-testid="confirm-no"]');
    await waitUntil('the question to go', async () => (await openQuestion(app)) === null);
    expect(app.exitCode).toBeNull();
    expect(await listed()).toEqual(['trigger-1', 'trigger-2']);

    // The interaction kept reaches the file with the list's Save.
    await click(app, testId('interactions-save'));
    await toolbarSave();
    await waitUntil('the interaction in the page file', async () => Boolean((await readPage()).triggers['trigger-2']));
    // The file is written before the editor hears that it was, and then
    // counts the page saved: Save goes grey a moment later.
    await waitUntil('Save offered no more', saveDisabled);
  }, 300000);

  it('asks before Edit on another block in the preview drops the map form typed into, also under the interactions editor', async () => {
    await clickBlockButton(app, MAP, 'btn-edit');
    await waitUntil('the map form', async () => (await mapFormLocation(app)).x !== null);
    await click(app, sidebar('form[data-block-form] input[name="x"]'));
    await typeKeys(app, '4321.5', { replace: true });
    await waitUntil('the typed X', async () => (await mapFormLocation(app)).x === '4321.5');

    await clickBlockButton(app, STORY, 'btn-edit');
    expect(await answerQuestion(app, 'no')).toBe('You have unsaved changes. Close without saving?');
    expect((await mapFormLocation(app)).x).toBe('4321.5');

    await click(app, '//div[@id="sidebar-content"]//button[text()="Interactions"]');
    await waitForSidebarText(app, 'Map Interactions');
    await clickBlockButton(app, STORY, 'btn-edit');
    expect(await answerQuestion(app, 'no')).toBe('You have unsaved changes. Close without saving?');
    await waitForSidebarText(app, 'Map Interactions');
    await click(app, testId('interactions-back'));
    await waitUntil('the map form again', async () => (await mapFormLocation(app)).x === '4321.5');

    await clickBlockButton(app, STORY, 'btn-edit');
    await answerQuestion(app, 'yes');
    await waitUntil('the text block form', () =>
      app.executeScript('return Boolean(document.querySelector(\'form[data-block-form="centred"]\'))'),
    );
    expect((await readPage()).blocks[0].coords).toEqual({ x: 1000, y: 2000 });
    await click(app, '[data-testid="form-close"]');
    await waitUntil(
      'the sidebar to close',
      async () => (await app.executeScript("return document.getElementById('sidebar').dataset.open")) === 'false',
    );
  }, 300000);

  it('brings back an action deleted in the wizard when the wizard is closed without saving', async () => {
    await clickIndicator(app, HARBOUR);
    await click(app, sidebar('[data-interaction="trigger-1"] button[aria-label="Edit"]'));
    await click(app, testId('wizard-next'));
    await click(app, testId('wizard-next'));
    await click(app, testId('action-delete'));
    expect(await answerQuestion(app, 'yes')).toBe("Are you sure you want to delete 'Harbour view'?");
    await click(app, sidebar('[data-interactions-view] [data-form-title-bar] button[aria-label="Close"]'));
    expect(await answerQuestion(app, 'yes')).toBe('You have unsaved changes. Close without saving?');

    await waitForSidebarText(app, 'Map Interactions');
    expect(await listed()).toContain('trigger-1');
    expect(await app.executeScript(`return document.querySelector('${testId('interactions-save')}').disabled`)).toBe(
      true,
    );
    await click(app, testId('interactions-back'));
    await waitUntil(
      'the sidebar to close',
      async () => (await app.executeScript("return document.getElementById('sidebar').dataset.open")) === 'false',
    );
    expect((await readPage()).actions['action-1']).toEqual(harbourAction);
  }, 300000);
});
