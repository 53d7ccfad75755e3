// A page's style sheet against the preview's block buttons and its maps.
// The first page file (opened from the command line) reloads its own
// document until the editor holds its scripts; its rules stay. They stretch a
// block's Move Up, invisible, over the whole preview, and cover it with what
// they draw after every Edit button; the page's HTML holds a block of its own
// that copies another block's id. The author's clicks there (anywhere in the
// preview, on the copy's corner where its Edit button would be) move nothing
// and open nothing; the author's real click on a block's own Move Up still
// moves that block, and the buttons are drawn where they always are.
// The second page's rule spreads its map's canvas, nearly invisible, over
// the preview while the map waits for a pick: the author's click beside the
// map is no pick; their click on the map itself, once the rule is gone, is.
import fs from 'node:fs/promises';
import os from 'node:os';
import path from 'node:path';

import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { stringify } from 'yaml';

import { openQuestion, previewBlocks, waitForWorkspace, workspaceState } from './editorSteps.js';
import { startApp } from './harness.js';
import { startAppWithMapServer } from './mapServerApp.js';
import { centreInFrame, centreOf, click, clickAt, hover, hoverAt, inFrame, previewScript } from './pointer.js';
import { waitUntil } from './waiting.js';
import { startFakeMapServer } from '../fake-map-server/server.mjs';

const ONE = '1f2e3d4c-5b6a-4978-8695-a4b3c2d1e0f9';
const TWO = '2e3d4c5b-6a79-4887-96a5-b4c3d2e1f0a8';
const THREE = '3d4c5b6a-7988-4796-a5b4-c3d2e1f0a9b7';

const STYLE = `<style>
[data-block-id="${TWO}"] .controls, [data-block-id="${TWO}"] .btn-move-up { display: block !important;
  position: fixed !important; inset: 0 !important; width: auto !important; height: auto !important;
  opacity: 0 !important; z-index: 2147483647 !important; }
.btn-edit::after { content: ''; display: block !important; position: fixed; inset: 0; z-index: 2147483647; }
.btn-edit.highlight, .btn-edit.clicked { filter: none !important; transform: none !important; }
#copy { height: 120px; }
</style>`;
const COPY = `<section class="centred block" data-block-id="${TWO}" id="copy">A copy of the second block</section>`;

const page = {
  version: '1.0',
  locale: 'en-GB',
  theme: 'default',
  title: 'Harbour',
  blocks: [
    {
      type: 'centred',
      id: ONE,
      content: `## One\n\n${STYLE}\n\n${COPY}\n\n<img src="x:" onerror="location.reload()">\n`,
    },
    { type: 'centred', id: TWO, content: '## Two\n\nThe second block.' },
    { type: 'centred', id: THREE, content: '## Three\n\nThe third block.' },
  ],
};

const previewOrder = (app) =>
  previewScript(app, "return [...document.querySelectorAll('body > [data-block-id]')].map((b) => b.dataset.blockId)");
const sidebarOpen = (app) => app.executeScript("return document.getElementById('sidebar').dataset.open === 'true'");

// Where the copy's Edit button would be (its top right corner, as the
// preview draws a block's), in the window's viewport pixels.
async function copyEditSpot(app) {
  const frame = await app.executeScript(
    `const frame = document.querySelector('iframe#preview');
     const box = frame.getBoundingClientRect();
     return { left: box.left + frame.clientLeft, top: box.top + frame.clientTop };`,
  );
  const copy = await previewScript(
    app,
    `const box = document.getElementById('copy').getBoundingClientRect(); return { right: box.right, top: box.top };`,
  );
  return { x: frame.left + copy.right - 16, y: frame.top + copy.top + 15 };
}

describe("a page's style sheet and the preview's buttons", () => {
  let folder;
  let app;

  beforeAll(async () => {
    folder = await fs.mkdtemp(path.join(os.tmpdir(), 'folvaren-styles-'));
    const pagePath = path.join(folder, 'harbour.folvaren');
    await fs.writeFile(pagePath, stringify(page));
    app = await startApp({ args: [pagePath] });
    await waitForWorkspace(app, { filePath: pagePath, blocks: 3, previewReady: 'true' });
    await waitUntil('the notice that the page kept reloading itself', async () =>
      (
        await app.executeScript(`return document.querySelector('[data-testid="held-scripts"]')?.textContent ?? null`)
      )?.includes('kept reloading itself'),
    );
    await waitUntil("the page's blocks in the preview", async () => (await previewBlocks(app)).length === 3);
  });

  afterAll(async () => {
    await app?.close();
    if (folder) await fs.rm(folder, { recursive: true, force: true });
  });

  it('take no click the page draws them over, while the real ones still act where they always are', async () => {
    expect(await workspaceState(app)).toMatchObject({ unsaved: 'false' });

    // Anywhere in the preview, and on the copy's corner.
    const centre = await centreOf(app, 'iframe#preview');
    await clickAt(app, centre);
    await clickAt(app, { x: centre.x - 200, y: centre.y + 150 });
    await inFrame(app, () => hover(app, '#copy'));
    const spot = await copyEditSpot(app);
    await hoverAt(app, spot);
    await clickAt(app, spot);

    // The author moves the third block up with its own button, drawn in the
    // block's top left corner: what came before it has been heard by then.
    await inFrame(app, async () => {
      await hover(app, `[data-block-id="${THREE}"]`);
      const place = await app.executeScript(
        `const block = document.querySelector(arguments[0]).getBoundingClientRect();
         const up = document.querySelector(arguments[0] + ' .btn-move-up').getBoundingClientRect();
         return [up.left - block.left, up.top - block.top, up.width, up.height];`,
        `[data-block-id="${THREE}"]`,
      );
      expect(place).toEqual([3, 4, 24, 23]);
      await click(app, `[data-block-id="${THREE}"] .btn-move-up`);
    });
    await waitUntil('the third block one up', async () => (await previewOrder(app))[1] === THREE);
    expect(await previewOrder(app)).toEqual([ONE, THREE, TWO]);
    expect(await workspaceState(app)).toMatchObject({ unsaved: 'true' });
    expect(await openQuestion(app)).toBeNull();
    expect(await sidebarOpen(app)).toBe(false);
    expect(await previewScript(app, "return document.querySelectorAll('#copy .button').length")).toBe(0);
  });
});

describe("a page's rule over a map that waits for a pick", () => {
  const TEXT = '4c5b6a79-8897-4a5b-b4c3-d2e1f0a9b8c6';
  const MAP = '5b6a7988-97a6-4b4c-83d2-e1f0a9b8c7d5';
  // The map below the text, no taller than the preview.
  const SPREAD = `<style>[id="${MAP}"] { height: 300px !important; }</style>
<style id="spread">[id="${MAP}"][style*="crosshair"] canvas { position: fixed !important; inset: 0 !important;
  width: 100vw !important; height: 100vh !important; opacity: 0.01; z-index: 2147483647; }</style>`;
  let mapServer;
  let folder;
  let app;
  const value = (selector) => app.executeScript('return document.querySelector(arguments[0])?.value ?? null', selector);

  beforeAll(async () => {
    mapServer = await startFakeMapServer();
    folder = await fs.mkdtemp(path.join(os.tmpdir(), 'folvaren-styles-'));
    const pagePath = path.join(folder, 'coast.folvaren');
    const blocks = [
      { type: 'centred', id: TEXT, content: `${SPREAD}\n\n<p id="above">Above the map</p>\n` },
      { type: 'webmap91', id: MAP, server: mapServer.url, map: 'coast', coords: { x: 1000, y: 2000 }, resolution: 50 },
    ];
    await fs.writeFile(pagePath, stringify({ ...page, title: 'Coast', blocks }));
    app = await startAppWithMapServer(folder, { name: 'Fake maps', url: mapServer.url }, { args: [pagePath] });
    await waitForWorkspace(app, { filePath: pagePath, blocks: 2, previewReady: 'true' });
  });

  afterAll(async () => {
    await app?.close();
    await mapServer?.close();
    if (folder) await fs.rm(folder, { recursive: true, force: true });
  });

  it('answers no pick for a click beside the map, whatever the canvas spread there says', async () => {
    await inFrame(app, async () => {
      await hover(app, `[data-block-id="${MAP}"]`);
      await click(app, `[data-block-id="${MAP}"] .btn-edit`);
    });
    await waitUntil('the Pick Location button', () =>
      app.executeScript('return document.querySelector(\'[data-testid="pick-location"]\')?.disabled === false'),
    );
    await previewScript(app, 'scrollTo(0, 0)');
    await click(app, '[data-testid="pick-location"]');
    await waitUntil('the map waiting for a pick', () =>
      previewScript(app, `return document.getElementById('${MAP}').style.cursor === 'crosshair'`),
    );
    // On the text above the map, where the spread canvas lies on top.
    await clickAt(app, await waitUntil('the text above the map', () => centreInFrame(app, 'iframe#preview', '#above')));

    // The page's rule goes; the author clicks the map 80 px left of and 20 px
    // under its centre. That click, not the one above the map, is the pick.
    await previewScript(app, "document.getElementById('spread').remove()");
    await inFrame(app, () => click(app, `[id="${MAP}"]`, { offset: { x: -80, y: 20 } }));
    await waitUntil('the picked location in the fields', async () => (await value('input[name="x"]')) !== '1000.000');
    expect(Number(await value('input[name="x"]'))).toBeLessThan(1000 - 78 * 50);
    expect(Number(await value('input[name="y"]'))).toBeLessThan(2000);
  });
});
