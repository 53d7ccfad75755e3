// Steps of whole-app tests that drive the editor as a user does.
import { waitUntil } from './waiting.js';

// The workspace as its data attributes tell it; null while the page is
// (re)loading.
export function workspaceState(app) {
  return app
    .executeScript(
      `const w = document.getElementById('workspace');
    if (!w) return null;
    return { title: w.dataset.title, blocks: Number(w.dataset.blockCount), unsaved: w.dataset.unsaved,
      filePath: w.dataset.filePath, modelReady: w.dataset.modelReady, previewReady: w.dataset.previewReady };`,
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

// Reloads the editor with `definition` as a restored page.
export async function restorePage(
  app,
  definition,
  { unsavedChanges = true, currentFilePath = '', publishPath = '' } = {},
) {
  await app.executeScript(
    `sessionStorage.setItem('folvaren_workspace_state', JSON.stringify({
       unsavedChanges: arguments[1], currentFilePath: arguments[2], publishPath: arguments[3], definition: arguments[0] }));
     // After this script has answered: a reload while it runs loses the answer.
     setTimeout(() => location.reload(), 0);
     return true;`,
    definition,
    unsavedChanges,
    currentFilePath,
    publishPath,
  );
  await waitForWorkspace(app, {
    blocks: definition.blocks.length,
    title: definition.title,
    modelReady: 'true',
    previewReady: 'true',
  });
}

// Records every text the notice bar shows, in order (a notice may be gone
// before a poll sees it).
export function recordNotices(app) {
  // The notice already showing when the recorder starts counts too: a page
  // opened at start may fail before this script runs.
  return app.executeScript(`window.__notices = [];
    const note = () => {
      const text = document.querySelector('[data-testid="notice"]')?.textContent;
      if (text && window.__notices.at(-1) !== text) window.__notices.push(text);
    };
    note();
    new MutationObserver(note).observe(document.body, { subtree: true, childList: true, characterData: true });
    return true;`);
}

export function waitForNotice(app, test, what) {
  return waitUntil(what ?? `a notice matching ${test}`, () =>
    app.executeScript('return window.__notices ?? []').then((all) => all.find((text) => test.test(text)) ?? null),
  );
}

// The open confirmation dialog's title and message, or null.
export function openQuestion(app) {
  return app.executeScript(`const title = document.getElementById('alert-dialog-title');
    return title ? { title: title.textContent, message: document.getElementById('alert-dialog-description')?.textContent } : null;`);
}
