// A script of the page in the preview that never yields holds the editor too:
// both run on the web view's one main thread. The shell ends that process
// once it stops answering and loads the editor again, which brings its page
// back from the session with the preview's page scripts held until the
// author asks. Nothing the author did is lost, and the window still saves
// and closes as it should. A page that keeps reloading its own document has
// its scripts held the same way, by the editor, after a few reloads in a row.
import { execFile } from 'node:child_process';
import fs from 'node:fs/promises';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import { promisify } from 'node:util';

import { afterEach, describe, expect, it } from 'vitest';
import { parse, stringify } from 'yaml';

import { previewBlocks, waitForWorkspace } from './editorSteps.js';
import { startApp } from './harness.js';
import { admitServers } from './mapServerApp.js';
import { click, hover, inFrame, typeKeys } from './pointer.js';
import { waitUntil } from './waiting.js';

const execFileAsync = promisify(execFile);
const SHIFT = '\uE008';
const CONTENT = '#sidebar-content textarea[name="content"]';
const QUAY = '0b6f1c2d-3e4f-4a5b-8c6d-7e8f9a0b1c2d';
const LIGHT = '1c7a2d3e-4f5a-4b6c-9d7e-8f9a0b1c2d3e';

// A map server's host on this machine, admitted in the run's policy: the
// page's script asks it for an image just before its loop, so the test knows
// when the loop has started (the request leaves before the loop begins).
async function startLoopWatch() {
  let loops = 0;
  const server = http.createServer((request, response) => {
    if (request.url === '/looping') loops += 1;
    response.writeHead(404);
    response.end();
  });
  await new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(0, '127.0.0.1', resolve);
  });
  return {
    url: `http://127.0.0.1:${server.address().port}/looping`,
    loops: () => loops,
    close: () => new Promise((resolve) => server.close(resolve)),
  };
}

// An image that fails at once, whose handler never yields.
const busyLoop = (url) => `<img src="x:" onerror="new Image().src='${url}'; while (1) {}">`;
// An image that fails at once, whose handler reloads the preview's document
// once the watch has heard of it.
const selfReload = (url) =>
  `<img src="x:" onerror="const heard = new Image(); heard.onerror = () => location.reload(); heard.src = '${url}'">`;

let app;
let watch;
let folder;
afterEach(async () => {
  await app?.close();
  await watch?.close();
  if (folder) await fs.rm(folder, { recursive: true, force: true });
  app = watch = folder = undefined;
});

async function startWithPage(page) {
  watch = await startLoopWatch();
  folder = await fs.mkdtemp(path.join(os.tmpdir(), 'folvaren-hang-'));
  const pagePath = path.join(folder, 'harbour.folvaren');
  await fs.writeFile(pagePath, stringify(typeof page === 'function' ? page(watch.url) : page));
  app = await startApp({
    args: [pagePath],
    beforeLaunch: (home) => admitServers(home.appDataDir, [watch.url]),
  });
  return pagePath;
}

// A key press, as a person finds the window frozen: the engine waits for the
// page to take it, and calls the process unresponsive when it does not. (The
// driver's pointer input asks the page something before it is sent at all.)
// The process asked never answers it.
const pressShift = () => typeKeys(app, SHIFT).catch(() => null);

// The editor after the shell restarted it: its page back from the session,
// the preview showing it without its scripts, and the notice that says so.
// Resolves the texts of the blocks the preview shows.
async function restoredWithScriptsHeld(expected) {
  await app.followRestart();
  await waitForWorkspace(app, { restoredPage: 'true', previewReady: 'true', ...expected });
  await waitUntil('the notice that the page scripts are held', () =>
    app.executeScript(`return document.querySelector('[data-testid="held-scripts"]')?.textContent ?? null`),
  );
  return waitUntil(`the page's ${expected.blocks} blocks in the preview`, async () => {
    const blocks = await previewBlocks(app);
    return blocks.length === expected.blocks ? blocks : null;
  });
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
  it('opened from the command line: a close brings the editor back with the page, its scripts held until asked', async () => {
    const pagePath = await startWithPage((url) => ({
      title: 'Harbour Loop',
      blocks: [{ type: 'centred', id: QUAY, content: `# The quay\n\n${busyLoop(url)}\n` }],
    }));
    await waitUntil('the page script to start its loop', () => watch.loops() === 1);

    // The author closes the frozen window: the close waits for the editor,
    // which never answers, so the shell restarts it instead of closing.
    await app.sendCloseRequest();
    const page = { title: 'Harbour Loop', filePath: pagePath, unsaved: 'false', blocks: 1 };
    expect(await restoredWithScriptsHeld(page)).toEqual(['The quay']);
    expect(await app.running()).toBe(true);

    // Asked to, the preview runs the page's scripts again: the loop holds
    // the editor again and is undone the same way.
    await click(app, '[data-testid="run-page-scripts"]');
    await waitUntil('the page script to start its loop again', () => watch.loops() === 2);
    await pressShift();
    await restoredWithScriptsHeld(page);

    await app.sendCloseRequest();
    expect(await app.waitForExit()).toBe(0);
    expect(watch.loops()).toBe(2);
  });

  it('added by an edit after unsaved changes to another block: two closes lose nothing, and Save writes both', async () => {
    const pagePath = await startWithPage({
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
    await editBlock(LIGHT, `The lighthouse ${busyLoop(watch.url)}`);
    await waitUntil('the page script to start its loop', () => watch.loops() === 1);

    // The author closes the frozen window twice: neither close goes through
    // while the editor owes an answer, and the shell restarts it instead.
    await app.sendCloseRequest();
    await app.sendCloseRequest();
    expect(await restoredWithScriptsHeld({ filePath: pagePath, unsaved: 'true', blocks: 2 })).toEqual([
      'The quay, rebuilt',
      'The lighthouse',
    ]);

    await click(app, '#toolbar-save button[aria-label="Save"]');
    await waitForWorkspace(app, { unsaved: 'false' });
    const saved = parse(await fs.readFile(pagePath, 'utf8'));
    expect(saved.blocks.map((block) => block.content)).toEqual([
      'The quay, rebuilt',
      `The lighthouse ${busyLoop(watch.url)}`,
    ]);

    await app.sendCloseRequest();
    expect(await app.waitForExit()).toBe(0);
    expect(watch.loops()).toBe(1);
  });

  it('a web process that is lost brings the editor back the same way', async () => {
    const pagePath = await startWithPage({
      title: 'Harbour',
      blocks: [{ type: 'centred', id: QUAY, content: 'The quay' }],
    });
    await waitForWorkspace(app, { blocks: 1, filePath: pagePath, previewReady: 'true', modelReady: 'true' });
    await editBlock(QUAY, 'The quay, rebuilt');
    await waitForWorkspace(app, { unsaved: 'true' });

    for (const pid of await webProcesses()) process.kill(pid, 'SIGKILL');
    expect(await restoredWithScriptsHeld({ filePath: pagePath, unsaved: 'true', blocks: 1 })).toEqual([
      'The quay, rebuilt',
    ]);
  });
});

describe('a page that keeps reloading its own document', () => {
  // Each reload gives the preview a new document, which the editor sends the
  // page again: the page's script runs once in each.
  const RELOADS_IN_A_ROW = 3;
  // The documents whose script may run while the editor asks the shell to
  // hold the scripts, besides those.
  const WHILE_HOLDING = 3;
  const heldNotice = () =>
    app.executeScript(`return document.querySelector('[data-testid="held-scripts"]')?.textContent ?? null`);

  // Resolves the page's runs so far once the notice says the scripts are held
  // and the preview shows the page.
  async function heldForReloading(after) {
    await waitUntil(
      'the notice that the page kept reloading itself',
      async () => watch.loops() > after && (await heldNotice())?.includes('kept reloading itself'),
    );
    await waitUntil("the page's block in the preview", async () => (await previewBlocks(app)).length === 1);
    return watch.loops();
  }

  it('has its scripts held after a few reloads in a row, and again once the author runs them', async () => {
    const pagePath = await startWithPage((url) => ({
      title: 'Harbour Tide',
      blocks: [{ type: 'centred', id: QUAY, content: `# The tide\n\n${selfReload(url)}\n` }],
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
