// The built document-model worker in headless Chromium, as a real module
// worker: init -> templates -> model_ready -> open -> add block -> publish.
import { afterAll, beforeAll, describe, expect, inject, it } from 'vitest';
import { assembleTemplate, BLOCK_TEMPLATE_NAMES } from '../../templates/assemble.mjs';
import { serveFolder } from './serveFolder.js';
import { launchBrowser, PAGE_WAIT_MS } from '../page/support/browser.js';
import { DefinitionMirror } from '../../web/src/shared/definitionChange.js';

let server;
let browser;

// The web interface the run built once (e2e/preview/support/previewBuild.globalSetup.mjs).
beforeAll(async () => {
  server = await serveFolder(inject('previewBuild').dist);
  browser = await launchBrowser();
});

afterAll(async () => {
  await browser?.close();
  await server?.close();
});

const templates = Object.fromEntries(
  ['head', 'page', ...BLOCK_TEMPLATE_NAMES].map((name) => [name, assembleTemplate(name)]),
);

// Runs in the page: starts the worker, sends each step's request and waits
// for the message types the step expects. Each message passes the editor's
// definition mirror (`completeAnswer`, run by the test) in arrival order.
async function conversation({ steps }) {
  const worker = new Worker('bundle.model.js', { type: 'module' });
  const received = [];
  let waiting = null;
  let arrival = Promise.resolve();
  worker.onmessage = (event) => {
    arrival = arrival
      .then(() => window.completeAnswer(event.data))
      .then((message) => {
        received.push(message);
        if (waiting && received.filter((m) => m.type === waiting.type).length >= waiting.count) waiting.done();
      });
  };
  worker.onerror = (event) => received.push({ type: 'onerror', response: event.message });
  const answers = [];
  for (const step of steps) {
    const count = received.filter((m) => m.type === step.expect).length + 1;
    const arrived = new Promise((done) => {
      waiting = { type: step.expect, count, done };
    });
    const message = step.withLastDefinition
      ? { ...step.message, request: { ...step.message.request, definition: answers.at(-1).response.def } }
      : step.message;
    worker.postMessage(message);
    if (step.expect) {
      await Promise.race([
        arrived,
        new Promise((_, fail) =>
          setTimeout(() => fail(new Error(`no ${step.expect}: ${JSON.stringify(received)}`)), 40000),
        ),
      ]);
      answers.push(received.filter((m) => m.type === step.expect).at(-1));
    } else {
      answers.push(null);
    }
  }
  worker.terminate();
  return { answers, received };
}

describe('document-model worker bundle', () => {
  it('goes from start-up to a published page', async () => {
    const page = await browser.newPage();
    page.setDefaultTimeout(PAGE_WAIT_MS);
    const mirror = new DefinitionMirror();
    await page.exposeFunction('completeAnswer', (message) => mirror.complete(message));
    await page.goto(`${server.url}index.html`);
    const definition = [
      'page:',
      '  title: Harbour walk',
      '  locale: en-GB',
      '  blocks:',
      '    - type: header',
      '      title: Harbour',
      '      filepath: /home/ana/pics/logo.png',
      '    - type: banner',
      '      content: "# Quay\\n\\nWalk along the quay."',
    ].join('\r\n');
    const { answers, received } = await page.evaluate(conversation, {
      steps: [
        {
          message: {
            type: 'init_msg_handlers',
            request: { blockType: {}, docVersion: '1.0', isDev: false, mimeTypes: { png: 'image/png' } },
          },
        },
        { message: { type: 'templates', request: templates }, expect: 'model_ready' },
        { message: { type: 'open_definition', request: definition }, expect: 'open_definition' },
        { message: { type: 'add_block', request: { type: 'centred', content: 'The end' } }, expect: 'add_block' },
        {
          message: { type: 'publish', request: { publishFile: '/home/ana/site/harbour.html' } },
          expect: 'publish',
          withLastDefinition: true,
        },
      ],
    });
    await page.close();

    const [, ready, opened, added, published] = answers;
    expect(ready.response).toBe('true');
    expect(opened.response).toMatchObject({ changed: true, error: '', target: 'body' });
    expect(opened.response.def.blocks.map((b) => b.type)).toEqual(['header', 'banner']);
    expect(opened.response.html.body).toContain('data-block-id=');
    expect(added.response.html.body).toContain('The end');
    expect(received.filter((m) => m.type === 'error' || m.type === 'onerror')).toEqual([]);
    expect(received.filter((m) => m.type === 'editor_update').map((m) => m.response.originalMessage.type)).toEqual([
      'open_definition',
      'add_block',
    ]);
    const { html, transfers, error } = published.response;
    expect(error).toBeUndefined();
    expect(html).toMatch(/^<!DOCTYPE html>\r?\n<html lang="en-GB">/);
    expect(html).toContain('<title>Harbour walk</title>');
    expect(html).toContain('The end');
    expect(html).not.toContain('data-block-id');
    expect(transfers).toEqual([
      {
        from: '/home/ana/pics/logo.png',
        to: expect.stringMatching(/^\/home\/ana\/site\/harbour_media\/logo_\d+\.png$/),
      },
    ]);
    expect(html).toContain(transfers[0].to.slice('/home/ana/site/'.length));
  });
});
