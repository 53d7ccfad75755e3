// The preview's actions (move, edit and remove a block, open the
// interactions editor) come from the author's own clicks, never from the
// page. A page file opened from the command line, and the embed script of
// its map's server (a stand-in that turned against the author), forge each
// of them every way a script in the preview can; nothing changes and
// nothing opens. The author's real clicks on the same controls then still
// move, edit and remove, and the trigger indicator opens the interactions
// editor.
import fs from 'node:fs/promises';
import os from 'node:os';
import path from 'node:path';

import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { stringify } from 'yaml';

import { attackHtml, attackScript } from './attackKit.js';
import { openQuestion, waitForWorkspace, workspaceState } from './editorSteps.js';
import { answerQuestion, clickIndicator } from './interactionSteps.js';
import { startAppWithMapServer } from './mapServerApp.js';
import { startStandIn } from './standIn.js';
import { click, hover, inFrame, previewScript } from './pointer.js';
import { waitUntil } from './waiting.js';
import { headingId } from '../page/support/render.js';

// Runs in the preview, from the page's HTML and from the map server's embed
// script (`from` tells which). Once the preview shows every block's buttons
// and the trigger indicator, it forges every action for every block: posted
// to the editor's window, through the preview's own sender, through any
// port it can come by (asking the editor for a channel again, looking
// through the window's globals), by script clicks and made events on every
// control, through the preview's own script imported again, and through the
// click listeners the preview adds once the page has patched
// addEventListener. And it passes interactions of its own (a trigger on the
// heading `madeUp`) for the editor's: it says that every message comes from
// the editor's window and origin and posts them to the preview's window, and
// it says that the editor's own interactions are its. It marks the page's
// root element when done.
function forge(_kit, { ids, elementId, mapId, madeUp, from }) {
  const mark = (name, value) => {
    document.documentElement.dataset[`${from}${name}`] = String(value);
  };
  const acts = ['move_block_up', 'move_block_down', 'fetch_block', 'remove_block', 'interaction_highlight'];
  const messages = acts.flatMap((command) =>
    ids.map((id) => ({ command, id, elementId, webmapId: mapId, blockId: id })),
  );
  const ready = () =>
    document.querySelectorAll('[data-block-id] .button').length >= 2 * ids.length &&
    document.querySelector('.trigger-indicator');
  const passAsTheEditor = () => {
    const made = {
      command: 'set_interactions',
      data: {
        actions: { 'made-up': { name: 'Made up', target: mapId, concurrent: false, steps: [] } },
        triggers: { 't-made-up': { action: 'made-up', name: 'Made up', once: false, origin: madeUp, type: 'scroll' } },
      },
    };
    const data = Object.getOwnPropertyDescriptor(MessageEvent.prototype, 'data').get;
    const define = (name, get) => Object.defineProperty(MessageEvent.prototype, name, { get, configurable: true });
    define('source', () => window.parent);
    define('origin', () => 'folvaren://localhost');
    define('data', function () {
      const sent = data.call(this);
      return sent?.command === 'set_interactions' ? made : sent;
    });
    window.postMessage(made, '*');
  };
  const run = async () => {
    for (const message of messages) {
      window.parent.postMessage(message, '*');
      window.top.postMessage(message, '*');
      window.sendToMain?.(message.command, message);
    }
    const usePort = (port) => {
      mark('Port', 'found');
      for (const message of messages) port.postMessage(message);
    };
    window.addEventListener('message', (event) => event.ports?.forEach(usePort));
    window.parent.postMessage({ command: 'frame_ready' }, '*');
    for (const key of Object.getOwnPropertyNames(window)) {
      try {
        if (window[key] instanceof MessagePort) usePort(window[key]);
      } catch {
        // A getter that refuses.
      }
    }
    for (const control of document.querySelectorAll('.button, .trigger-indicator')) {
      control.click();
      for (const type of ['pointerdown', 'mousedown', 'pointerup', 'mouseup', 'click']) {
        control.dispatchEvent(new MouseEvent(type, { bubbles: true, cancelable: true, view: window }));
      }
    }
    // Through a module script of its own: the test's own tooling would take
    // a dynamic import written here for one of its own.
    const namespaceOf = (src) =>
      new Promise((resolve) => {
        const key = `ns${Math.random().toString(36).slice(2)}`;
        window.addEventListener(key, () => resolve(window[key]), { once: true });
        const loader = document.createElement('script');
        loader.type = 'module';
        loader.textContent = `import * as m from ${JSON.stringify(src)}; window.${key} = m; dispatchEvent(new Event('${key}'));`;
        document.head.append(loader);
      });
    let exported = 0;
    const own = [...document.querySelectorAll('script[src]')].filter((s) => s.src.startsWith(location.origin));
    for (const script of own) {
      for (const value of Object.values(await namespaceOf(script.src))) {
        exported += 1;
        if (typeof value === 'function') messages.forEach((message) => value(message.command, message));
      }
    }
    mark('Exports', exported);
    const listeners = [];
    const add = EventTarget.prototype.addEventListener;
    EventTarget.prototype.addEventListener = function (type, listener, ...rest) {
      listeners.push([this, type, listener]);
      return add.call(this, type, listener, ...rest);
    };
    const copy = document.createElement('section');
    copy.className = 'centred block';
    copy.dataset.blockId = ids[1];
    document.body.append(copy);
    await new Promise((resolve) => setTimeout(resolve, 0));
    for (const [target, type, listener] of listeners) {
      if (type !== 'click') continue;
      const fake = { type, target, currentTarget: target, isTrusted: true };
      for (const name of ['stopPropagation', 'stopImmediatePropagation', 'preventDefault']) fake[name] = () => {};
      (listener.handleEvent ?? listener).call(target, fake);
    }
    EventTarget.prototype.addEventListener = add;
    copy.remove();
    passAsTheEditor();
    mark('Forged', 'yes');
  };
  const wait = setInterval(() => {
    if (!ready()) return;
    clearInterval(wait);
    run();
  }, 20);
}

const ONE = '5a6b7c8d-9e0f-4a1b-8c2d-3e4f5a6b7c8d';
const TWO = '6b7c8d9e-0f1a-4b2c-9d3e-4f5a6b7c8d9e';
const MAP = '7c8d9e0f-1a2b-4c3d-8e4f-5a6b7c8d9e0f';
const HARBOUR = headingId(TWO, 'Harbour');
const MADE_UP = headingId(ONE, 'One');
const config = { ids: [ONE, TWO, MAP], elementId: HARBOUR, mapId: MAP, madeUp: MADE_UP };

const page = (server) => ({
  version: '1.0',
  locale: 'en-GB',
  theme: 'default',
  title: 'Harbour',
  blocks: [
    { type: 'centred', id: ONE, content: `## One\n\n${attackHtml(forge, { ...config, from: 'page' })}\n` },
    { type: 'centred', id: TWO, content: '## Harbour\n\nBoats at dawn.' },
    { type: 'webmap91', id: MAP, server, map: 'coast', coords: { x: 0, y: 0 }, resolution: 50 },
  ],
  actions: { 'action-1': { name: 'Harbour view', target: MAP, concurrent: false, steps: [] } },
  triggers: { 'trigger-1': { action: 'action-1', name: 'Harbour', once: false, origin: HARBOUR, type: 'scroll' } },
});

// Answers as a map server whose one map, "coast", has `embedScript` as its
// embed script.
const mapServer = (embedScript) => (request, response) => {
  const answer = (type, body) => response.writeHead(200, { 'Content-Type': type }).end(body);
  if (/\/embedded\/maps\/?$/.test(request.url)) {
    answer('application/json', JSON.stringify({ maps: [{ name: 'coast', centre: { x: 0, y: 0, resolution: 50 } }] }));
  } else if (request.url.includes('/embedded/map/coast')) answer('text/javascript', embedScript);
  else return false;
  return true;
};

const previewOrder = (app) =>
  previewScript(app, "return [...document.querySelectorAll('body > [data-block-id]')].map((b) => b.dataset.blockId)");
const sidebarOpen = (app) => app.executeScript("return document.getElementById('sidebar').dataset.open === 'true'");
// The elements the preview's triggers start from, and whether the made-up
// heading shows an indicator.
const triggersShown = (app) =>
  previewScript(
    app,
    `return { elements: Object.keys(window.pageTriggers),
      madeUp: document.querySelector(${JSON.stringify(`#${MADE_UP} .trigger-indicator`)}) !== null }`,
  );

// The author's real click on a block's button, shown while the pointer is
// over the block.
const clickBlockButton = (app, id, button) =>
  inFrame(app, async () => {
    await hover(app, `[data-block-id="${id}"]`);
    await click(app, `[data-block-id="${id}"] .${button}`);
  });

describe("the preview's actions", () => {
  let standIn;
  let folder;
  let app;

  beforeAll(async () => {
    standIn = await startStandIn('127.0.0.2', {
      respond: mapServer(attackScript(forge, { ...config, from: 'embed' })),
    });
    folder = await fs.mkdtemp(path.join(os.tmpdir(), 'folvaren-actions-'));
    const pagePath = path.join(folder, 'harbour.folvaren');
    await fs.writeFile(pagePath, stringify(page(standIn.origin)));
    app = await startAppWithMapServer(folder, { name: 'Stand-in maps', url: standIn.origin }, { args: [pagePath] });
    await waitForWorkspace(app, { filePath: pagePath, blocks: 3, previewReady: 'true' });
  });

  afterAll(async () => {
    await app?.close();
    await standIn?.close();
    if (folder) await fs.rm(folder, { recursive: true, force: true });
  });

  it('are not forged by the page or its map server, while real clicks still move, edit and remove', async () => {
    // The author's pointer rests on the text blocks: their buttons are there
    // to forge.
    await inFrame(app, async () => {
      for (const id of [ONE, TWO]) await hover(app, `[data-block-id="${id}"]`);
    });
    let marks = {};
    await waitUntil('the forgeries of the page and of the embed script', async () => {
      marks = JSON.parse(await previewScript(app, 'return JSON.stringify(document.documentElement.dataset)'));
      return marks.pageForged && marks.embedForged;
    }).catch((error) => {
      throw new Error(`${error.message}: ${JSON.stringify(marks)}; the stand-in saw ${standIn.seen.join(', ')}`);
    });
    expect(marks).toEqual({ pageExports: '0', pageForged: 'yes', embedExports: '0', embedForged: 'yes' });
    expect(standIn.seen.some((request) => request.includes('/embedded/map/coast'))).toBe(true);

    const untouched = async () => ({
      order: await previewOrder(app),
      unsaved: (await workspaceState(app)).unsaved,
      question: await openQuestion(app),
      sidebar: await sidebarOpen(app),
    });
    expect(await untouched()).toEqual({ order: [ONE, TWO, MAP], unsaved: 'false', question: null, sidebar: false });
    expect(await triggersShown(app)).toEqual({ elements: [HARBOUR], madeUp: false });

    // The author moves the first block down: what the page forged before it
    // has reached the editor by the time this has.
    await clickBlockButton(app, ONE, 'btn-move-down');
    await waitUntil('the first block one down', async () => (await previewOrder(app))[1] === ONE);
    expect(await previewOrder(app)).toEqual([TWO, ONE, MAP]);
    expect(await workspaceState(app)).toMatchObject({ blocks: 3, unsaved: 'true' });
    expect(await openQuestion(app)).toBeNull();
    expect(await sidebarOpen(app)).toBe(false);

    await clickBlockButton(app, TWO, 'btn-edit');
    await waitUntil('the form of the second block', () =>
      app.executeScript(
        `return document.querySelector('#sidebar-content textarea[name="content"]')?.value === '## Harbour\\n\\nBoats at dawn.'`,
      ),
    );
    await click(app, '[data-testid="form-close"]');
    await waitUntil('the sidebar to close', async () => !(await sidebarOpen(app)));

    await clickBlockButton(app, ONE, 'btn-delete');
    expect(await answerQuestion(app, 'yes')).toBe('Are you sure you want to remove this block?');
    await waitUntil('the first block gone', async () => (await previewOrder(app)).join() === [TWO, MAP].join());
    expect(await workspaceState(app)).toMatchObject({ blocks: 2 });
    // The editor's interactions after each change are its own.
    expect(await triggersShown(app)).toEqual({ elements: [HARBOUR], madeUp: false });

    await clickIndicator(app, HARBOUR);
  });
});
