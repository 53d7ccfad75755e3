// Steps of whole-app tests that drive the editor as a user does, and what
// they read back from the workspace, the preview and the notice bar.
import { previewScript } from './pointer.js';
import { waitUntil } from './waiting.js';

// The workspace as its data attributes tell it; null while the page is
// (re)loading.
export function workspaceState(app) {
  return app
    .executeScript(
      `const w = document.getElementById('workspace');
    if (!w) return null;
    return { title: w.dataset.title, blocks: Number(w.dataset.blockCount), unsaved: w.dataset.unsaved,
      filePath: w.dataset.filePath, modelReady: w.dataset.modelReady, previewReady: w.dataset.previewReady,
      restoredPage: w.dataset.restoredPage };`,
    )
    .catch((error) => {
      if (/no such frame|unload/i.test(error.message)) return null;
      throw error;
    });
}

export async function waitForEditor(app) {
  return waitUntil(
    'the document model and the preview',
    async () => {
      const state = await workspaceState(app);
      return state?.modelReady === 'true' && state?.previewReady === 'true' ? state : null;
    },
    60000,
  );
}

// Waits until the workspace shows what `expected` lists.
export async function waitForWorkspace(app, expected, what = JSON.stringify(expected)) {
  return waitUntil(what, async () => {
    const state = await workspaceState(app);
    return state && Object.entries(expected).every(([key, value]) => state[key] === value) ? state : null;
  });
}

// The blocks the preview shows, by their texts.
export function previewBlocks(app) {
  return previewScript(
    app,
    `return [...document.querySelectorAll('body > [data-block-id]')].map((block) => block.textContent.trim())`,
  );
}

// Reloads the editor with `definition` as a restored page, as after a reload
// of the web view, and waits until the document model has answered it: its
// answer brings the blocks to the preview and sets the page's unsaved flag
// again, so a step taken before it could be undone by it. The shell's copy
// of the editor's state is written as the page goes away: the editor hands
// the shell its own copy after each change it draws, and one still due when
// this script runs would otherwise replace it.
export async function restorePage(
  app,
  definition,
  { unsavedChanges = true, currentFilePath = '', publishPath = '' } = {},
) {
  await app.executeScript(
    `const state = {
       unsavedChanges: arguments[1], currentFilePath: arguments[2], publishPath: arguments[3], definition: arguments[0] };
     addEventListener('pagehide', () =>
       window.__FOLVAREN_IPC__.invoke('shell.session.write', { revision: 1000000000, state: JSON.stringify(state) }));
     // After this script has answered: a reload while it runs loses the answer.
     setTimeout(() => location.reload(), 0);
     return true;`,
    definition,
    unsavedChanges,
    currentFilePath,
    publishPath,
  );
  const restored = {
    blocks: definition.blocks.length,
    title: definition.title,
    filePath: currentFilePath,
    unsaved: String(unsavedChanges),
    restoredPage: 'true',
    modelReady: 'true',
    previewReady: 'true',
  };
  await waitForWorkspace(app, restored, `the restored page ${JSON.stringify(definition.title)}`);
  await waitUntil(
    `the restored page's ${definition.blocks.length} blocks in the preview`,
    async () => (await previewBlocks(app)).length === definition.blocks.length,
  );
}

// The state the shell's copy of the editor holds (what a restart brings
// back), or null.
export async function sessionCopyState(app) {
  const answer = await app.invoke('shell.session.read');
  const state = answer?.copy?.state ?? null;
  // The editor keeps its state as JSON text (an older editor kept an object).
  return typeof state === 'string' ? JSON.parse(state) : state;
}

// Records every text the notice bar shows, in order, in window.__notices (a
// notice may be gone before a poll sees it). The notice already showing when
// the recorder starts counts too. Run again, it starts a fresh list.
export const NOTICE_RECORDER = `window.__notices = [];
  if (!window.__noticeObserver) {
    const note = () => {
      const text = document.querySelector('[data-testid="notice"]')?.textContent;
      if (text && window.__notices.at(-1) !== text) window.__notices.push(text);
    };
    window.__noticeObserver = new MutationObserver(note);
    window.__noticeObserver.observe(document.documentElement, { subtree: true, childList: true, characterData: true });
  }
  const text = document.querySelector('[data-testid="notice"]')?.textContent;
  if (text) window.__notices.push(text);`;

// Starts a fresh record of the notices. startApp records from the moment the
// page answers, so that notices told at start (a page opened from the
// command line, a damaged settings file) are not missed: wait for those
// without calling this.
export function recordNotices(app) {
  return app.executeScript(`${NOTICE_RECORDER} return true;`);
}

// Waits for a notice matching `test` (a regular expression, or the whole text).
export function waitForNotice(app, test, what) {
  const matches = typeof test === 'string' ? (text) => text === test : (text) => test.test(text);
  return waitUntil(what ?? `a notice matching ${test}`, () =>
    app.executeScript('return window.__notices ?? []').then((all) => all.find(matches) ?? null),
  );
}

// The open confirmation dialog's title and message, or null.
export function openQuestion(app) {
  return app.executeScript(`const title = document.getElementById('alert-dialog-title');
    return title ? { title: title.textContent, message: document.getElementById('alert-dialog-description')?.textContent } : null;`);
}
