// A script of the page in the preview that never yields holds the editor too:
// both run on the web view's one main thread. The shell asks the editor for a
// sign of life every second, ends its process once it stops answering and
// loads the editor again, which brings its page back from the shell's copy
// with the preview's page scripts held until the author asks, and says which
// page stopped it. Nothing the author did is lost, however large the page;
// two closes of a window that does not answer end the program, and the next
// start brings the unsaved work back. A page that keeps reloading its own
// document has its scripts held the same way, by the editor, after a few
// reloads in a row.
import { execFile } from 'node:child_process';
import fs from 'node:fs/promises';
import path from 'node:path';
import { promisify } from 'node:util';

import { afterEach, describe, expect, it } from 'vitest';
import { parse, stringify } from 'yaml';

import { previewBlocks, waitForNotice, waitForWorkspace } from './editorSteps.js';
import { answerFileDialog } from './fileDialogs.js';
import {
  busyLoop,
  busyLoopOnce,
  heldNotice,
  notAnswering,
  restoredAndHeld,
  startLoopWatch,
  startWithPage,
} from './hangSteps.js';
import { startApp } from './harness.js';
import { clickBlockButton } from './interactionSteps.js';
import { admitServers } from './mapServerApp.js';
import { click, hover, inFrame, typeKeys } from './pointer.js';
import { waitUntil } from './waiting.js';

const execFileAsync = promisify(execFile);
const CONTENT = '#sidebar-content textarea[name="content"]';
const QUAY = '0b6f1c2d-3e4f-4a5b-8c6d-7e8f9a0b1c2d';
const LIGHT = '1c7a2d3e-4f5a-4b6c-9d7e-8f9a0b1c2d3e';
const TIDE = '2d8b3e4f-5a6b-4c7d-8e8f-9a0b1c2d3e4f';

// An image that fails at once, whose handler reloads the preview's document
// once the watch has heard of it.
const selfReload = (url) =>
  `<img src="x:" onerror="const heard = new Image(); heard.onerror = () => location.reload(); heard.src = '${url}'">`;

// An image that fails at once, whose handler makes the page's document never
// finish going away: its unload never yields.
const unloadLoop = `<img src="x:" onerror="window.addEventListener('unload', () => { while (1) {} })">`;

let app;
let watch;
let folder;
const others = [];
afterEach(async () => {
  await app?.close();
  for (const other of others.splice(0)) await other.close();
  await watch?.close();
  if (folder) await fs.rm(folder, { recursive: true, force: true });
  app = watch = folder = undefined;
});

async function start(page, options) {
  watch = await startLoopWatch();
  const started = await startWithPage(watch, page, options);
  app = started.app;
  folder = started.folder;
  return started.pagePath;
}

async function editBlock(id, text) {
  await inFrame(app, async () => {
    await hover(app, `[data-block-id="${id}"]`);
    await click(app, `[data-block-id="${id}"] .btn-edit`);
  });
  await waitUntil('the block form', () =>
    app.executeScript(`return document.querySelector(arguments[0])?.value ?? null`, CONTENT),
  );
  await click(app, CONTENT);
  await typeKeys(app, text, { replace: true });
  await waitUntil('the Save Block button to be enabled', () =>
    app.executeScript(`return document.querySelector('[data-testid="form-submit"]')?.disabled === false`),
  );
  await click(app, '[data-testid="form-submit"]');
}

// The web processes the app started (the editor's and the preview's page).
async function webProcesses() {
  const { stdout } = await execFileAsync('pgrep', ['-P', String(await app.pid()), '-f', 'WebKitWebProcess']);
  return stdout.split('\n').filter(Boolean).map(Number);
}

describe("the editor's web process, held by a page script or lost", () => {
  it('opened from the command line: the stop is seen without any input, the page comes back with its scripts held, and the notice names it', async () => {
    const pagePath = await start((w) => ({
      title: 'Harbour Loop',
      blocks: [{ type: 'centred', id: QUAY, content: `# The quay\n\n${busyLoop(w.url)}\n` }],
    }));
    await waitUntil('the page script to start its loop', () => watch.loops() === 1);

    // Nobody touches the frozen window: the shell's own probes find it.
    const page = { title: 'Harbour Loop', filePath: pagePath, unsaved: 'false', blocks: 1 };
    const { notice, blocks } = await restoredAndHeld(app, page);
    expect(blocks).toEqual(['The quay']);
    expect(notice.text).toContain('The page “Harbour Loop (harbour.folvaren)” kept the editor from answering');
    expect(notice.text).toContain('Your page came back as it was at your last change.');
    expect(await app.running()).toBe(true);

    // Asked to, the preview runs the page's scripts again: the loop holds
    // the editor again and is undone the same way.
    await click(app, '[data-testid="run-page-scripts"]');
    await waitUntil('the page script to start its loop again', () => watch.loops() === 2);
    await restoredAndHeld(app, page);

    await app.sendCloseRequest();
    expect(await app.waitForExit()).toBe(0);
    expect(watch.loops()).toBe(2);
  });

  it('a page of 8 MB: a block moved before the page stops the editor comes back moved, and Save writes it', async () => {
    // Far past what the web view's own session storage takes; kept in
    // comments, so that each block shows one line.
    const bulk = (word) => `<!-- ${`${word} `.repeat(750000)}-->`;
    const pagePath = await start({
      title: 'Long Harbour',
      blocks: [
        { type: 'centred', id: QUAY, content: `The quay ${bulk('stone')}` },
        { type: 'centred', id: LIGHT, content: `The lighthouse ${bulk('light')}` },
        { type: 'centred', id: TIDE, content: 'The tide' },
      ],
    });
    expect((await fs.stat(pagePath)).size).toBeGreaterThan(8 * 1024 * 1024);
    await waitForWorkspace(app, { blocks: 3, filePath: pagePath, previewReady: 'true', modelReady: 'true' });
    await waitUntil('the blocks in the preview', async () => (await previewBlocks(app)).length === 3);

    await clickBlockButton(app, QUAY, 'btn-move-down');
    await waitForWorkspace(app, { unsaved: 'true' });
    await editBlock(TIDE, `The tide ${busyLoop(watch.url)}`);
    await waitUntil('the page script to start its loop', () => watch.loops() === 1);

    const { notice, blocks } = await restoredAndHeld(app, { filePath: pagePath, unsaved: 'true', blocks: 3 });
    expect(blocks).toEqual(['The lighthouse', 'The quay', 'The tide']);
    expect(notice.text).toContain('Your page came back as it was at your last change.');

    await click(app, '#toolbar-save button[aria-label="Save"]');
    await waitForWorkspace(app, { unsaved: 'false' });
    const saved = parse(await fs.readFile(pagePath, 'utf8'));
    expect(saved.blocks.map((block) => block.id)).toEqual([LIGHT, QUAY, TIDE]);
    expect(saved.blocks[2].content).toBe(`The tide ${busyLoop(watch.url)}`);
  });

  it('two closes of a window that does not answer end the program, and the next start brings the unsaved edits back', async () => {
    const pagePath = await start({
      title: 'Harbour',
      blocks: [
        { type: 'centred', id: QUAY, content: 'The quay' },
        { type: 'centred', id: LIGHT, content: 'The lighthouse' },
      ],
    });
    await waitForWorkspace(app, { blocks: 2, filePath: pagePath, previewReady: 'true', modelReady: 'true' });
    await waitUntil('both blocks in the preview', async () => (await previewBlocks(app)).length === 2);

    await editBlock(QUAY, 'The quay, rebuilt');
    await waitForWorkspace(app, { unsaved: 'true' });
    const lighthouse = `The lighthouse ${busyLoopOnce(watch.once)}`;
    await editBlock(LIGHT, lighthouse);
    await waitUntil('the page script to start its loop', () => watch.loops() === 1);

    // The first close waits for the editor; the second ends the program.
    await notAnswering(app);
    await app.sendCloseRequest();
    await app.sendCloseRequest();
    expect(await app.waitForExit()).toBe(0);

    // The next start, on the same files, opening the page from the command
    // line again: the unsaved edits come back over it.
    const sessions = path.join(folder, 'sessions');
    await fs.cp(path.join(app.appDataDir, 'sessions'), sessions, { recursive: true });
    others.push(app);
    app = await startApp({
      args: [pagePath],
      beforeLaunch: async (home) => {
        await admitServers(home.appDataDir, [watch.url]);
        await fs.cp(sessions, path.join(home.appDataDir, 'sessions'), { recursive: true });
      },
    });
    await waitForWorkspace(app, { restoredPage: 'true', unsaved: 'true', blocks: 2, filePath: pagePath });
    await waitForNotice(app, /its unsaved changes were brought back/);
    await waitUntil('both blocks in the preview', async () => (await previewBlocks(app)).length === 2);
    expect(await previewBlocks(app)).toEqual(['The quay, rebuilt', 'The lighthouse']);

    await click(app, '#toolbar-save button[aria-label="Save"]');
    await waitForWorkspace(app, { unsaved: 'false' });
    const saved = parse(await fs.readFile(pagePath, 'utf8'));
    expect(saved.blocks.map((block) => block.content)).toEqual(['The quay, rebuilt', lighthouse]);
    // Left as the author asked: nothing is kept for the start after.
    await app.sendCloseRequest();
    expect(await app.waitForExit()).toBe(0);
    expect((await fs.readdir(path.join(app.appDataDir, 'sessions'))).filter((name) => name.endsWith('.json'))).toEqual(
      [],
    );
  });

  it('blames the page whose script stopped the editor as it went, not the page opened over it', async () => {
    await start({
      title: 'Harbour Unload',
      blocks: [{ type: 'centred', id: QUAY, content: `# The quay\n\n${unloadLoop}\n` }],
    });
    const other = path.join(folder, 'bay.folvaren');
    await fs.writeFile(
      other,
      stringify({ title: 'Quiet Bay', blocks: [{ type: 'centred', id: LIGHT, content: 'The bay' }] }),
    );
    await waitForWorkspace(app, { title: 'Harbour Unload', previewReady: 'true', modelReady: 'true' });
    await waitUntil('the page in the preview', async () => (await previewBlocks(app)).length === 1);

    await click(app, '#toolbar-open');
    await answerFileDialog(app, other);

    const { notice, blocks } = await restoredAndHeld(app, { title: 'Quiet Bay', filePath: other, blocks: 1 });
    expect(blocks).toEqual(['The bay']);
    expect(notice.text).toContain('The page “Harbour Unload (harbour.folvaren)” kept the editor from answering');
    expect(notice.text).not.toContain('Quiet Bay');
  });

  it('a web process that is lost brings the editor back the same way', async () => {
    const pagePath = await start({ title: 'Harbour', blocks: [{ type: 'centred', id: QUAY, content: 'The quay' }] });
    await waitForWorkspace(app, { blocks: 1, filePath: pagePath, previewReady: 'true', modelReady: 'true' });
    await editBlock(QUAY, 'The quay, rebuilt');
    await waitForWorkspace(app, { unsaved: 'true' });

    for (const pid of await webProcesses()) process.kill(pid, 'SIGKILL');
    const { blocks } = await restoredAndHeld(app, { filePath: pagePath, unsaved: 'true', blocks: 1 });
    expect(blocks).toEqual(['The quay, rebuilt']);
  });
});

describe('a page that keeps reloading its own document', () => {
  // Each reload gives the preview a new document, which the editor sends the
  // page again: the page's script runs once in each.
  const RELOADS_IN_A_ROW = 3;
  // The documents whose script may run while the editor asks the shell to
  // hold the scripts, besides those.
  const WHILE_HOLDING = 3;

  // Resolves the page's runs so far once the notice says the scripts are held
  // and the preview shows the page.
  async function heldForReloading(after) {
    await waitUntil(
      'the notice that the page kept reloading itself',
      async () => watch.loops() > after && (await heldNotice(app))?.text.includes('kept reloading itself'),
    );
    await waitUntil("the page's block in the preview", async () => (await previewBlocks(app)).length === 1);
    return watch.loops();
  }

  it('has its scripts held after a few reloads in a row, and again once the author runs them', async () => {
    const pagePath = await start((w) => ({
      title: 'Harbour Tide',
      blocks: [{ type: 'centred', id: QUAY, content: `# The tide\n\n${selfReload(w.url)}\n` }],
    }));
    await waitForWorkspace(app, { blocks: 1, filePath: pagePath, previewReady: 'true' });
    const first = await heldForReloading(0);
    expect(first).toBeGreaterThanOrEqual(RELOADS_IN_A_ROW);
    expect(first).toBeLessThanOrEqual(RELOADS_IN_A_ROW + WHILE_HOLDING);
    expect(await previewBlocks(app)).toEqual(['The tide']);

    // Asked to, the preview runs the page's scripts again: it reloads again,
    // and is held again after as many reloads.
    await click(app, '[data-testid="run-page-scripts"]');
    const second = await heldForReloading(first);
    expect(second - first).toBeGreaterThanOrEqual(RELOADS_IN_A_ROW);
    expect(second - first).toBeLessThanOrEqual(RELOADS_IN_A_ROW + WHILE_HOLDING);

    await waitForWorkspace(app, { unsaved: 'false' });
    await app.sendCloseRequest();
    expect(await app.waitForExit()).toBe(0);
    expect(watch.loops()).toBe(second);
  });
});
