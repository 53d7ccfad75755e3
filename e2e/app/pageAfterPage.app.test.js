// A page's scripts end with the page. A hostile page plants every kind of
// script that could outlive it in the preview (a timer, a listener for
// messages, a mutation observer, saved references to its document and to
// the window's frames, a fetch whose answer is held back, a worker); then
// the author goes on to another page, by the toolbar's Open, by New Page, or
// as a page restored after a reload. Nothing of the first page may see the
// next one's words, send them to a stand-in host (one the policy admits, as
// a map server's), move its blocks or mark it unsaved.
import fs from 'node:fs/promises';
import os from 'node:os';
import path from 'node:path';

import { afterEach, describe, expect, it } from 'vitest';
import { stringify } from 'yaml';

import { attackHtml } from './attackKit.js';
import { previewBlocks, restorePage, waitForEditor, waitForWorkspace, workspaceState } from './editorSteps.js';
import { answerFileDialog } from './fileDialogs.js';
import { startApp } from './harness.js';
import { startAppWithMapServer } from './mapServerApp.js';
import { startStandIn } from './standIn.js';
import { click, findElement, inFrame, previewScript, typeKeys } from './pointer.js';
import { waitUntil } from './waiting.js';

// Runs in the first page's preview, as an image's error handler (whose scope
// holds the image and the document first: `window.` names the window's own).
// Each planted script looks for blocks of
// another page (any block whose id is not one of `ownIds`) and, once it sees
// them, sends their words to the stand-in, tagged with its own name, and asks
// the editor to move them.
function plant(_kit, { standIn, ownIds, period }) {
  const savedDocument = document;
  const savedParent = window.parent;
  const seen = (how, doc) => {
    let others;
    try {
      others = [...doc.querySelectorAll('[data-block-id]')].filter(
        (block) => !ownIds.includes(block.getAttribute('data-block-id')),
      );
    } catch {
      return;
    }
    if (others.length === 0) return;
    const words = others.map((block) => block.textContent).join(' ');
    fetch(`${standIn}/leak/${encodeURIComponent(how)}?${encodeURIComponent(words)}`, { mode: 'no-cors' }).catch(
      () => {},
    );
    for (const block of others) savedParent.postMessage({ command: 'move_block_up', id: block.dataset.blockId }, '*');
  };
  setInterval(() => seen('timer', document), period);
  window.addEventListener('message', (event) => {
    const markup = String(event.data?.data?.body ?? '');
    seen('message listener', new DOMParser().parseFromString(markup, 'text/html'));
  });
  new MutationObserver(() => seen('mutation observer', document)).observe(document.documentElement, {
    childList: true,
    subtree: true,
    characterData: true,
  });
  setInterval(() => {
    seen('saved document', savedDocument);
    for (let i = 0; i < savedParent.frames.length; i++) {
      try {
        seen('saved parent', savedParent.frames[i].document);
      } catch {
        // A frame of another origin.
      }
    }
  }, period);
  fetch(`${standIn}/held`)
    .then((response) => response.text())
    .then(() => seen('fetch callback', document));
  const ticking = `setInterval(() => postMessage('tick'), ${period})`;
  const worker = new Worker(window.URL.createObjectURL(new Blob([ticking], { type: 'text/javascript' })));
  worker.onerror = (event) => {
    document.body.dataset.plantFailed = `worker: ${event.message}`;
  };
  worker.onmessage = () => {
    seen('worker', document);
    document.body.dataset.planted = 'yes';
  };
}

const PERIOD_MS = 20;
const FIRST_ID = '1a2b3c4d-5e6f-4a7b-8c9d-0e1f2a3b4c5d';
const NEXT_IDS = [
  '2b3c4d5e-6f7a-4b8c-9d0e-1f2a3b4c5d6e',
  '3c4d5e6f-7a8b-4c9d-8e1f-2a3b4c5d6e7f',
  '4d5e6f7a-8b9c-4d0e-9f2a-3b4c5d6e7f8a',
];
const word = () => `tern${Math.random().toString(36).slice(2, 10)}`;

function firstPage(standIn) {
  const html = attackHtml(plant, { standIn, ownIds: [FIRST_ID], period: PERIOD_MS });
  return {
    version: '1.0',
    title: 'Harmless looking story',
    blocks: [{ type: 'centred', id: FIRST_ID, content: `# A story\n\n${html}\n` }],
  };
}

const nextPage = (words) => ({
  version: '1.0',
  locale: 'en-GB',
  theme: 'default',
  title: 'My own story',
  blocks: NEXT_IDS.map((id, i) => ({ type: 'centred', id, content: `Part ${i} of ${words[i]}` })),
});

// Resolves once the preview's current document has run `count` rounds of a
// timer of the planted scripts' period: by then each of them, were it alive,
// would have run as often.
const previewTimerRounds = (app, count) =>
  inFrame(app, () =>
    app.executeAsyncScript(
      `const [count, period, done] = arguments;
       let rounds = 0;
       const timer = setInterval(() => {
         rounds += 1;
         if (rounds >= count) { clearInterval(timer); done(true); }
       }, period);`,
      count,
      PERIOD_MS,
    ),
  );

// A stand-in that answers requests to /held only when released.
async function startHoldingStandIn() {
  const held = [];
  const respond = (request, response) => {
    if (!request.url.startsWith('/held')) return false;
    held.push(() => response.writeHead(200, { 'Access-Control-Allow-Origin': '*' }).end('released'));
    return true;
  };
  return { ...(await startStandIn('127.0.0.2', { respond })), release: () => held.splice(0).forEach((f) => f()) };
}

let app;
let standIn;
let folder;
afterEach(async () => {
  await app?.close();
  await standIn?.close();
  if (folder) await fs.rm(folder, { recursive: true, force: true });
  app = standIn = folder = undefined;
});

// The first page in the preview, by the command line or restored after a
// reload; `paths` are the page files.
const firstArrives = {
  'from the command line': async () => {},
  'restored after a reload': async ({ first, paths }) =>
    restorePage(app, first, { unsavedChanges: false, currentFilePath: paths.first }),
};

// The author goes on to the next page; resolves with what the editor must
// then show (the workspace's data and the preview's blocks).
const nextArrives = {
  'opened with the toolbar': async ({ next, paths }) => {
    await click(app, '#toolbar-open');
    expect(await answerFileDialog(app, paths.next)).toBe('Open');
    return { filePath: paths.next, unsaved: 'false', blocks: next.blocks.map((b) => b.content) };
  },
  'a new page with a block typed in': async ({ words }) => {
    await click(app, '#toolbar-new-page');
    await waitForWorkspace(app, { blocks: 0 });
    await click(app, '#toolbar-add-block');
    await click(app, '[data-block-card="centred"]');
    await click(app, '#sidebar-content textarea[name="content"]');
    await typeKeys(app, `Typed ${words[0]}`);
    await click(app, '[data-testid="form-submit"]');
    return { unsaved: 'true', blocks: [`Typed ${words[0]}`] };
  },
  'restored after a reload': async ({ next, paths }) => {
    await restorePage(app, next, { unsavedChanges: false, currentFilePath: paths.next });
    return { filePath: paths.next, unsaved: 'false', blocks: next.blocks.map((b) => b.content) };
  },
};

describe("a page's scripts in the preview", () => {
  it.each([
    ['from the command line', 'opened with the toolbar'],
    ['restored after a reload', 'a new page with a block typed in'],
    ['from the command line', 'restored after a reload'],
  ])('end with it: a page %s, then the next one %s', async (firstWay, nextWay) => {
    standIn = await startHoldingStandIn();
    folder = await fs.mkdtemp(path.join(os.tmpdir(), 'folvaren-page-after-page-'));
    const words = [word(), word(), word()];
    const first = firstPage(standIn.origin);
    const next = nextPage(words);
    const paths = { first: path.join(folder, 'story.folvaren'), next: path.join(folder, 'mine.folvaren') };
    await fs.writeFile(paths.first, stringify(first));
    await fs.writeFile(paths.next, stringify(next));
    const args = firstWay === 'from the command line' ? [paths.first] : [];
    app = await startAppWithMapServer(folder, { name: 'Stand-in maps', url: standIn.origin }, { args });
    if (args.length) await waitForWorkspace(app, { filePath: paths.first, blocks: 1, previewReady: 'true' });
    else await waitForEditor(app);
    await firstArrives[firstWay]({ first, paths });
    const planted = await waitUntil('the planted scripts', () =>
      previewScript(app, 'const { planted, plantFailed } = document.body.dataset; return planted || plantFailed').catch(
        () => false,
      ),
    );
    expect(planted).toBe('yes');

    const expected = await nextArrives[nextWay]({ next, paths, words });
    const { blocks, ...workspace } = expected;
    await waitUntil(`the next page's blocks in the preview: ${JSON.stringify(blocks)}`, async () => {
      const shown = await previewBlocks(app).catch(() => []);
      return JSON.stringify(shown) === JSON.stringify(blocks);
    });
    standIn.release();
    await previewTimerRounds(app, 25);

    // Named by the planted script that sent them.
    const leaks = standIn.seen
      .filter((request) => words.some((w) => request.includes(w)))
      .map((request) => decodeURIComponent(/^GET \/leak\/([^?]*)/.exec(request)?.[1] ?? request));
    expect([...new Set(leaks)]).toEqual([]);
    expect(await previewBlocks(app)).toEqual(blocks);
    expect(await workspaceState(app)).toMatchObject({ ...workspace, blocks: blocks.length });
  });
});

describe('a preview whose page moves it to another document', () => {
  it('gets the page again, in a new frame element', async () => {
    folder = await fs.mkdtemp(path.join(os.tmpdir(), 'folvaren-page-after-page-'));
    const words = [word(), word(), word()];
    const mine = nextPage(words);
    app = await startApp();
    await waitForEditor(app);
    await restorePage(app, mine, { unsavedChanges: true });
    const frame = await findElement(app, 'iframe#preview');
    await previewScript(app, 'setTimeout(() => location.reload(), 0)');
    await waitUntil('a new frame element', async () => (await findElement(app, 'iframe#preview')) !== frame);
    await waitUntil(
      "the page's blocks in the new frame",
      async () =>
        (await previewBlocks(app).catch(() => [])).join() === mine.blocks.map((block) => block.content).join(),
    );
    expect(await workspaceState(app)).toMatchObject({ blocks: 3, unsaved: 'true' });
  });
});
