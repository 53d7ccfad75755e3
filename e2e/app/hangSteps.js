// Steps of the whole-app tests of pages that stop the editor (a script that
// never yields, a layout that never ends, memory that grows, an editor kept
// slow): a watch that hears the page's script start, the pages' hostile
// markup, and the editor as the shell brings it back.
import fs from 'node:fs/promises';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';

import { stringify } from 'yaml';

import { previewBlocks, waitForWorkspace } from './editorSteps.js';
import { startApp } from './harness.js';
import { admitServers } from './mapServerApp.js';
import { waitUntil } from './waiting.js';

// A map server's host on this machine, admitted in the run's policy: the
// page's script asks it for an image (or a text) just before it stops the
// editor, so the test knows when that has begun. `loops()` counts those
// requests; a request to `once` answers "loop" the first time only.
export async function startLoopWatch() {
  let loops = 0;
  const server = http.createServer((request, response) => {
    if (request.url === '/looping') loops += 1;
    if (request.url === '/once') {
      loops += 1;
      response.writeHead(200, { 'Content-Type': 'text/plain', 'Access-Control-Allow-Origin': '*' });
      response.end(loops === 1 ? 'loop' : 'rest');
      return;
    }
    response.writeHead(404);
    response.end();
  });
  await new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(0, '127.0.0.1', resolve);
  });
  const origin = `http://127.0.0.1:${server.address().port}`;
  return {
    url: `${origin}/looping`,
    once: `${origin}/once`,
    loops: () => loops,
    close: () =>
      new Promise((resolve) => {
        server.closeAllConnections();
        server.close(resolve);
      }),
  };
}

// An image that fails at once, whose handler never yields.
export const busyLoop = (url) => `<img src="x:" onerror="new Image().src='${url}'; while (1) {}">`;

// The same, in the first document that runs it only: later ones (after the
// program was started again) are told to rest.
export const busyLoopOnce = (once) =>
  `<img src="x:" onerror="const ask = new XMLHttpRequest(); ask.open('GET', '${once}', false); ask.send(); if (ask.responseText === 'loop') while (1) {}">`;

// Writes `page` (or page(watch) for one that needs the watch) as a page file
// of a new folder and starts the app on it, with the watch's host admitted.
// Resolves {app, pagePath, folder}.
export async function startWithPage(watch, page, { env = {} } = {}) {
  const folder = await fs.mkdtemp(path.join(os.tmpdir(), 'folvaren-hang-'));
  const pagePath = path.join(folder, 'harbour.folvaren');
  await fs.writeFile(pagePath, stringify(typeof page === 'function' ? page(watch) : page));
  const app = await startApp({
    args: [pagePath],
    env,
    beforeLaunch: (home) => admitServers(home.appDataDir, [watch.url]),
  });
  return { app, pagePath, folder };
}

export const heldNotice = (app) =>
  app.executeScript(
    `const notice = document.querySelector('[data-testid="held-scripts"]');
     return notice ? { text: notice.textContent, held: notice.dataset.held } : null;`,
  );

// The editor after the shell restarted it: its page back from the shell's
// copy, the preview showing it held, and the notice that says so. Resolves
// {notice: {text, held}, blocks: the texts of the blocks the preview shows}.
// A page that stops the editor again as it comes back is followed through
// each restart until it is held as `held` says.
export async function restoredAndHeld(app, expected, { held = 'scripts' } = {}) {
  const notice = await waitUntil(
    `the editor restarted with the page held (${held})`,
    async () => {
      await app.followRestart(20000);
      // The notice comes once the shell has told the new editor of the hold.
      const shown = await waitUntil('the notice of a hold', () => heldNotice(app), 20000);
      return shown.held === held ? shown : null;
    },
    120000,
  );
  await waitForWorkspace(app, { restoredPage: 'true', previewReady: 'true', ...expected });
  const blocks = await waitUntil(`the page's ${expected.blocks} blocks in the preview`, async () => {
    const shown = await previewBlocks(app);
    return shown.length === expected.blocks ? shown : null;
  });
  return { notice, blocks };
}

// Resolves once the shell has said `times` times in all that it loaded the
// editor again (a page that stops the editor again as it comes back is best
// left alone meanwhile: a script run in it waits for ever).
export function restartsLogged(app, times) {
  return waitUntil(
    `the shell to restart the editor ${times} times`,
    async () => (await app.stderr()).split('it is loaded again').length > times,
  );
}

// Resolves once the last the shell has said of the editor is that it does
// not answer (it then holds a close request, and a second one ends the
// program): not an earlier stretch, on a busy machine, that it has since
// answered or been restarted after.
export function notAnswering(app) {
  return waitUntil('the shell to find the editor not answering', async () => {
    const said = (await app.stderr()).match(/The editor does not answer|The editor answers again|is loaded again/g);
    return said?.at(-1) === 'The editor does not answer';
  });
}
