// The preview page inside the real window: served under its own origin, it
// talks with the editor's window by messages across the two origins.
import { afterAll, beforeAll, describe, expect, it } from 'vitest';

import { startApp } from './harness.js';
import { waitUntil } from './waiting.js';
import { click, hover, inFrame } from './pointer.js';
import { modelConversation } from '../preview/support/modelConversation.mjs';
import { COMMANDS, DEFINITION, TEMPLATES } from '../preview/support/modelFixture.mjs';

const PREVIEW_ORIGIN = 'folvaren://preview';
const PREVIEW_URL = `${PREVIEW_ORIGIN}/src/preview/iframe/index.html`;

// Runs in the editor's window: opens the preview in a frame, answers its
// request for a channel as the editor does, and keeps what the frame posts
// to the window (with the origin it came from) and through the channel. The
// test's envelopes go to the frame's window, as the editor's do.
const OPEN_PREVIEW = `const done = arguments[0];
  window.__preview = { log: [], port: null };
  const frame = document.createElement('iframe');
  frame.id = 'preview-under-test';
  // Over the editor, where the pointer reaches it.
  frame.style.cssText = 'position: fixed; left: 0; top: 0; width: 700px; height: 500px; z-index: 10000; background: white';
  window.addEventListener('message', (event) => {
    if (event.source !== frame.contentWindow) return;
    window.__preview.log.push({ through: 'window', origin: event.origin, data: event.data });
    if (event.data?.command !== 'frame_ready' || window.__preview.port) return;
    const channel = new MessageChannel();
    channel.port1.onmessage = (message) => window.__preview.log.push({ through: 'port', data: message.data });
    window.__preview.port = channel.port1;
    frame.contentWindow.postMessage({ command: 'preview_port' }, ${JSON.stringify(PREVIEW_ORIGIN)}, [channel.port2]);
  });
  frame.addEventListener('load', () => done(true), { once: true });
  frame.src = ${JSON.stringify(PREVIEW_URL)};
  document.body.appendChild(frame);`;

const post = (envelope) => `document.getElementById('preview-under-test').contentWindow
  .postMessage(${JSON.stringify(envelope)}, ${JSON.stringify(PREVIEW_ORIGIN)});`;

describe('preview in the application window', () => {
  let app;
  beforeAll(async () => {
    app = await startApp();
    expect(await app.executeAsyncScript(OPEN_PREVIEW)).toBe(true);
  });
  afterAll(async () => {
    await app?.close();
  });

  const log = () => app.executeScript('return window.__preview.log');

  async function waitForLog(test, what) {
    return waitUntil(what, async () => (await log()).find(test)).catch(async (error) => {
      throw new Error(`${error.message}: ${JSON.stringify(await log())}`);
    });
  }

  async function inPreview(script) {
    const frame = await app.session.command('POST', '/element', {
      using: 'css selector',
      value: '#preview-under-test',
    });
    await app.session.command('POST', '/frame', { id: frame });
    try {
      return await app.executeScript(script);
    } finally {
      await app.session.command('POST', '/frame/parent', {});
    }
  }

  it('asks the editor for its channel from the preview origin, and talks through it', async () => {
    await waitForLog((entry) => entry.data?.command === 'page_anchors', 'the first anchors');
    const entries = await log();
    expect(entries.slice(0, 3)).toEqual([
      { through: 'window', origin: PREVIEW_ORIGIN, data: { command: 'frame_ready' } },
      { through: 'port', data: { command: 'dom_ready' } },
      { through: 'port', data: { command: 'page_anchors', anchors: [] } },
    ]);
    expect(
      await inPreview(`return {
      origin: window.origin,
      welcome: document.querySelector('.welcome')?.textContent,
      baseStyle: document.getElementById('base_style').textContent.length > 0,
      broker: typeof window.WebMapBroker.highlightMarker,
      ipc: typeof window.__FOLVAREN_IPC__,
    }`),
    ).toEqual({
      origin: PREVIEW_ORIGIN,
      welcome: 'Add a block to build a story',
      baseStyle: true,
      broker: 'function',
      ipc: 'undefined',
    });
  });

  it('shows a block the editor sends and reports its controls back', async () => {
    const body =
      '<section class="centred block" data-block-id="b-1">\n<h2 id="heading-x">Across origins</h2>\n</section>';
    await app.executeScript(post({ command: 'append', data: { head: { title: 'Story' }, body }, selector: 'body' }));
    const anchors = await waitForLog((entry) => entry.data?.anchors?.length > 0, "the block's anchors");
    expect(anchors.data.anchors).toEqual([
      { id: 'heading-x', label: 'Heading (Across origins)', tagName: 'h2', blockId: 'b-1' },
    ]);
    // The block's buttons show while the pointer is over it.
    await inFrame(
      app,
      async () => {
        await hover(app, '[data-block-id="b-1"]');
        await click(app, '[data-block-id="b-1"] .btn-edit');
      },
      '#preview-under-test',
    );
    const edit = await waitForLog((entry) => entry.data?.command === 'fetch_block', 'the edit request');
    expect(edit).toEqual({ through: 'port', data: { command: 'fetch_block', id: 'b-1' } });
  });

  it("shows the blocks the document model renders in the editor's window", async () => {
    await app.executeScript(`window.forwardToPreview = (html, command, selector) => {
      document.getElementById('preview-under-test').contentWindow
        .postMessage({ command, data: html, selector }, ${JSON.stringify(PREVIEW_ORIGIN)});
    };`);
    const blockIds = await app.executeAsyncScript(
      `const done = arguments[arguments.length - 1];
      (${modelConversation.toString()})(arguments[0]).then(done, (error) => done(String(error)));`,
      {
        workerUrl: 'bundle.model.js',
        templates: TEMPLATES,
        forward: 'forwardToPreview',
        commands: COMMANDS,
        steps: [
          ['open_definition', DEFINITION],
          ['add_block', { type: 'centred', content: '## From the worker' }],
        ],
      },
    );
    expect(Array.isArray(blockIds)).toBe(true);
    const anchors = await waitForLog(
      (entry) => entry.data?.anchors?.some((anchor) => anchor.label === 'Heading (From the worker)'),
      "the worker's block",
    );
    expect(anchors.through).toBe('port');
    expect(
      await inPreview(
        `return [...document.querySelectorAll('.block[data-block-id]')].map((b) => b.getAttribute('data-block-id'))`,
      ),
    ).toEqual(blockIds);
  });
});
