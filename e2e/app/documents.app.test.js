// Saving and publishing a page with an image through the real application:
// the editor's document flows run against the app's native commands and its
// document-model worker, with the file dialogs answering temporary paths.
// The exit handshake is driven through the real window and editor.
import fs from 'node:fs/promises';
import os from 'node:os';
import path from 'node:path';

import { afterEach, describe, expect, it } from 'vitest';
import { parse } from 'yaml';

import {
  openQuestion,
  recordNotices,
  restorePage,
  waitForEditor,
  waitForNotice,
  waitForWorkspace,
} from './editorSteps.js';
import { startApp } from './harness.js';
import { acceptSuggestedFile } from './fileDialogs.js';
import { click } from './pointer.js';
import { waitUntil } from './waiting.js';
import { launchBrowser, openPage } from '../page/support/browser.js';
import { serveFolder } from '../worker/serveFolder.js';
import { createBackendApi } from '../../web/src/editor/backend/backendApi.js';
import { createDocumentFlows } from '../../web/src/editor/documents/documentFlows.js';
import { blockTypeRegistry } from '../../web/src/blocks/registry.js';
import { fakeAppState } from '../../web/src/editor/documents/fakeDocuments.testutil.js';
import { fetchTemplates, templateNames } from '../../web/src/editor/app/templates.js';
import { MIME_TYPES } from '../../web/src/editor/media/mediaTypes.js';
import { hashForMediaName, ModelRequests } from '../../web/src/shared/messages.js';
import { DefinitionMirror } from '../../web/src/shared/definitionChange.js';

// A 1 x 1 PNG.
const PNG = Buffer.from(
  'iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mNk+M9QDwADhgGAWjR9awAAAABJRU5ErkJggg==',
  'base64',
);

let app;
let folder;

// A temporary folder with an image in "pictures" and an empty "pages" folder.
async function makeFolder(prefix, imageName) {
  folder = await fs.mkdtemp(path.join(os.tmpdir(), prefix));
  const image = path.join(folder, 'pictures', imageName);
  await fs.mkdir(path.dirname(image));
  await fs.writeFile(image, PNG);
  const pagePath = path.join(folder, 'pages', 'story.folvaren');
  await fs.mkdir(path.dirname(pagePath));
  return { image, pagePath };
}

afterEach(async () => {
  await app?.close();
  app = undefined;
  if (folder) await fs.rm(folder, { recursive: true, force: true });
  folder = undefined;
});

// Starts a document-model worker in the app's page, as the editor does, and
// hands it the app's templates.
async function startModel() {
  const config = await app.invoke('load_config');
  const backend = createBackendApi(
    (cmd, args) => app.invoke(cmd, args),
    async () => '0.1.0',
  );
  const templates = await fetchTemplates(backend.openTemplate, templateNames(config.blocks, blockTypeRegistry));
  const init = ModelRequests.initModel({
    blockType: config.blocks,
    docVersion: config.definition.version,
    isDev: false,
    mimeTypes: { ...MIME_TYPES },
  });
  const ready = await app.executeAsyncScript(
    `const [init, templates, done] = arguments;
     const worker = new Worker('bundle.model.js', { type: 'module' });
     window.__documentsModel = worker;
     worker.addEventListener('message', (event) => { if (event.data.type === 'model_ready') done(true); });
     worker.addEventListener('error', (event) => done('worker error: ' + event.message));
     worker.postMessage(init);
     worker.postMessage({ type: 'templates', request: templates });`,
    init,
    templates,
  );
  expect(ready).toBe(true);
  return backend;
}

// The message broker's face towards the flows: requests go to the worker in
// the page; its answer of the same type, its definition rebuilt as the
// editor's broker does, goes to every registered listener.
function pageBroker() {
  const listeners = new Map();
  const answers = [];
  const waiting = [];
  const definitions = new DefinitionMirror();
  let next = 0;
  return {
    answers,
    // Resolves with the first answer of `type`, come or to come.
    answerOf: (type) =>
      new Promise((resolve) => {
        const found = answers.find((answer) => answer.type === type);
        if (found) resolve(found);
        else waiting.push({ type, resolve });
      }),
    registerModelListener: (callback) => {
      const id = `ml_${++next}`;
      listeners.set(id, callback);
      return id;
    },
    removeModelListener: (id) => listeners.delete(id),
    sendToModel: (message) => {
      app
        .executeAsyncScript(
          `const [message, done] = arguments;
           const worker = window.__documentsModel;
           const onAnswer = (event) => {
             if (event.data.type !== message.type) return;
             worker.removeEventListener('message', onAnswer);
             done(event.data);
           };
           worker.addEventListener('message', onAnswer);
           worker.postMessage(message);`,
          message,
        )
        .then((received) => {
          const answer = definitions.complete(received);
          answers.push(answer);
          for (const listener of [...listeners.values()]) listener(answer);
          for (const wait of waiting.filter((w) => w.type === answer.type)) {
            waiting.splice(waiting.indexOf(wait), 1);
            wait.resolve(answer);
          }
        });
    },
  };
}

describe('document flows in the real app', () => {
  it('saves a page with an image beside its media folder and publishes it as one minified page that loads its media', async () => {
    const { image, pagePath } = await makeFolder('folvaren-documents-', 'harbour logo.png');
    const sitePath = path.join(folder, 'site', 'story.html');
    await fs.mkdir(path.dirname(sitePath));

    app = await startApp();
    const realBackend = await startModel();
    const colocations = [];
    const backend = {
      ...realBackend,
      colocateMedia: (transfers) => {
        colocations.push(transfers);
        return realBackend.colocateMedia(transfers);
      },
    };
    const dialogAnswers = [pagePath, sitePath];
    const notices = [];
    const appState = fakeAppState();
    const broker = pageBroker();
    const flows = createDocumentFlows(() => ({
      appState,
      backend,
      broker,
      mediaMembers: blockTypeRegistry.MEDIA_MEMBERS,
      dialogs: { open: async () => null, save: async () => dialogAnswers.shift() ?? null },
      notify: (message, options) => notices.push([message, options.severity]),
      openConfirm: () => {},
      setAppTitle: () => {},
      stripMedia: (definition) => definition,
      t: (_key, text) => text,
    }));
    const definition = {
      version: '1.0',
      locale: 'en-GB',
      theme: 'default',
      title: 'Harbour',
      blocks: [
        { type: 'header', id: '0b6f3c1e-1d2a-4c3b-8e4f-5a6b7c8d9e01', title: 'Harbour walk', filepath: image },
        {
          type: 'centred',
          id: '2d8b5e30-3f4c-4e5d-a061-7c8d9e0f1a23',
          content: '## Along the quay\n\nBoats and gulls.',
        },
      ],
    };

    // Save: the page file holds the image relative to it; the image is in story_media.
    await flows.saveContent(definition);
    const mediaName = `harbour logo_${hashForMediaName(image)}.png`;
    expect(notices).toEqual([['Saved page: story.folvaren', 'success']]);
    const saved = parse(await fs.readFile(pagePath, 'utf8'));
    expect(saved).toMatchObject({ title: 'Harbour', blocks: [{ filepath: `story_media/${mediaName}` }, {}] });
    const copy = path.join(folder, 'pages', 'story_media', mediaName);
    expect(await fs.readFile(copy)).toEqual(PNG);
    expect(appState.currentFilePath).toBe(pagePath);
    expect(appState.unsavedChanges).toBe(false);

    // Re-opened, the image points into the media folder; saving that again
    // neither renames nor copies it.
    expect(await flows.openDefinition(pagePath)).toBe(true);
    const opened = await broker.answerOf('open_definition');
    expect(opened.response.def.blocks[0].filepath).toBe(copy);
    await flows.saveContent(opened.response.def);
    expect(colocations).toHaveLength(1);
    expect(parse(await fs.readFile(pagePath, 'utf8')).blocks[0].filepath).toBe(`story_media/${mediaName}`);

    // Publish: one minified HTML file and its own media folder.
    await flows.publishToDisk(definition);
    expect(notices.at(-1)).toEqual(['Published page', 'success']);
    expect(appState.publishPath).toBe(sitePath);
    const rendered = broker.answers.find((answer) => answer.type === 'publish').response.html;
    const html = await fs.readFile(sitePath, 'utf8');
    expect(html.length).toBeLessThan(rendered.length);
    expect(html).not.toMatch(/>\s*\n\s*</);
    expect(html).toContain(`story_media/${encodeURIComponent(mediaName)}`);
    expect(await fs.readFile(path.join(folder, 'site', 'story_media', mediaName))).toEqual(PNG);

    const server = await serveFolder(path.dirname(sitePath));
    const browser = await launchBrowser();
    try {
      const page = await openPage(browser, `${server.url}story.html`);
      const loaded = await page.page.evaluate(() => {
        const logo = document.querySelector('.logo img');
        return logo && logo.complete ? logo.naturalWidth : -1;
      });
      expect(loaded).toBe(1);
      expect(await page.page.textContent('body')).toContain('Boats and gulls.');
      await page.close();
    } finally {
      await browser.close();
      await server.close();
    }
  });

  it('saves and publishes from the toolbar', async () => {
    const { image, pagePath } = await makeFolder('folvaren-toolbar-', 'quay.png');
    app = await startApp();
    await waitForEditor(app);
    // An edited page that already has its file, as a reload of the editor keeps it.
    const definition = {
      version: '1.0',
      locale: 'en-GB',
      theme: 'default',
      title: 'Quay',
      blocks: [
        { type: 'header', id: '0b6f3c1e-1d2a-4c3b-8e4f-5a6b7c8d9e01', title: 'Quay', filepath: image },
        { type: 'centred', id: '2d8b5e30-3f4c-4e5d-a061-7c8d9e0f1a23', content: 'Ropes and nets.' },
      ],
    };
    await restorePage(app, definition, { currentFilePath: pagePath });
    await recordNotices(app);

    await click(app, '#toolbar-save button[aria-label="Save"]');
    await waitForNotice(app, 'Saved page: story.folvaren');
    await waitForWorkspace(app, { unsaved: 'false' });
    const mediaName = `quay_${hashForMediaName(image)}.png`;
    expect(parse(await fs.readFile(pagePath, 'utf8')).blocks[0].filepath).toBe(`story_media/${mediaName}`);
    expect(await fs.readFile(path.join(folder, 'pages', 'story_media', mediaName))).toEqual(PNG);

    // Publish asks for the file, suggesting story.html beside the page.
    await click(app, '#toolbar-publish button[aria-label="Publish"]');
    const published = path.join(folder, 'pages', 'story.html');
    expect(await acceptSuggestedFile(app, published)).toBe('Publish page');
    await waitForNotice(app, 'Published pageOpen');
    const html = await fs.readFile(published, 'utf8');
    expect(html).toContain('Ropes and nets.');
    expect(html).toContain(`story_media/${mediaName}`);
  });

  it('leaves an untouched page at the first close request', async () => {
    app = await startApp();
    await waitForEditor(app);
    await app.sendCloseRequest();
    expect(await app.waitForExit()).toBe(0);
  });

  it('asks before leaving unsaved changes: "No" keeps the window and the next close asks again', async () => {
    app = await startApp();
    await waitForEditor(app);
    // A page restored after a reload keeps its unsaved flag.
    await restorePage(app, { version: '1.0', locale: 'en-GB', theme: 'default', title: 'Draft', blocks: [] });

    await app.sendCloseRequest();
    await waitUntil('the exit question', () => openQuestion(app));
    expect(await openQuestion(app)).toEqual({
      title: 'Exit Folvaren',
      message: 'You have unsaved changes. Proceed to exit without saving changes?',
    });
    await click(app, '[data-testid="confirm-no"]');
    await waitUntil('the question to go', async () => (await openQuestion(app)) === null);
    expect(app.exitCode).toBeNull();

    await app.sendCloseRequest();
    await waitUntil('the exit question again', () => openQuestion(app));
    // The window may close before WebDriver hears the end of the click: do not wait for it.
    const answered = click(app, '[data-testid="confirm-yes"]').catch(() => null);
    expect(await app.waitForExit()).toBe(0);
    await answered;
  });
});
