// Builds the preview page once per test file, serves it and the harness from
// two origins and drives them in headless Chromium.
import { mkdtemp, readFile, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { buildWeb } from '../../../web/build.mjs';
import { launchBrowser } from '../../page/support/browser.js';
import { startStaticServer } from './staticServer.mjs';

const REPO = fileURLToPath(new URL('../../../', import.meta.url));
const HARNESS = fileURLToPath(new URL('./harness.html', import.meta.url));
const APP_CONFIG = join(REPO, 'config/app-config.json');

// A page on a third origin that writes to the preview and to the editor. Its
// last message tells the harness that the ones before it have been delivered:
// a window's messages to one target arrive in the order they were posted.
const STRANGER_PAGE = `<!doctype html><meta charset="utf-8"><script>
  const preview = window.parent.frames[0];
  preview.postMessage({ command: 'replace', data: { head: {}, body: '<section class="block" data-block-id="evil">x</section>' }, selector: 'body' }, '*');
  window.parent.postMessage({ command: 'fetch_block', id: 'evil' }, '*');
  window.parent.postMessage({ command: 'stranger_done' }, '*');
</script>`;

// Long enough for a two-core machine busy with other work; a test that passes
// never waits this long.
const WAIT_MS = 40000;

// The web interface built with the test's two origins configured as the
// preview's and its editor's: the preview talks to its configured editor only.
async function buildPreview(outDir, { previewOrigin, editorOrigin }) {
  const appConfig = JSON.parse(await readFile(APP_CONFIG, 'utf8'));
  appConfig.view.preview.origin = { test: previewOrigin };
  appConfig.view.preview.editorOrigin = { test: editorOrigin };
  await buildWeb({ outDir, logLevel: 'silent', appConfig });
}

export async function startPreviewEnvironment() {
  const dist = await mkdtemp(join(tmpdir(), 'folvaren-preview-'));
  const harnessHtml = await readFile(HARNESS, 'utf8');
  // The servers read their folder at each request: they start before the
  // build, whose configuration names their origins.
  const preview = await startStaticServer(dist);
  // The harness plays the editor: its modules from web/src, the worker bundle
  // from the build.
  const harness = await startStaticServer([join(REPO, 'web/src'), dist], {
    '/harness.html': { type: 'text/html; charset=utf-8', body: harnessHtml },
    '/stranger.html': { type: 'text/html; charset=utf-8', body: STRANGER_PAGE },
  });
  await buildPreview(dist, { previewOrigin: preview.origin, editorOrigin: harness.origin });
  const browser = await launchBrowser();
  return {
    preview,
    harness,
    browser,
    // 'localhost' is another origin than '127.0.0.1' on the same server.
    strangerUrl: `http://localhost:${harness.port}/stranger.html`,
    async openHarness(options = {}) {
      const page = await browser.newPage({ viewport: { width: 1100, height: 800 } });
      page.setDefaultTimeout(WAIT_MS);
      const logs = [];
      page.on('console', (message) => logs.push(`${message.type()}: ${message.text()}`));
      const config = { previewOrigin: preview.origin, ...options };
      await page.goto(`${harness.origin}/harness.html?config=${encodeURIComponent(JSON.stringify(config))}`);
      const session = new HarnessSession(page, logs);
      await session.waitForMessage('dom_ready');
      return session;
    },
    async close() {
      await browser.close();
      await Promise.all([preview.close(), harness.close()]);
      await rm(dist, { recursive: true, force: true });
    },
  };
}

class HarnessSession {
  constructor(page, logs) {
    this.page = page;
    this.logs = logs;
  }

  frame() {
    return this.page.frames().find((frame) => frame.url().includes('/src/preview/iframe/'));
  }

  send(command, data, selector, waitForDocument = false) {
    return this.page.evaluate(([c, d, s, w]) => window.send(c, d, s, w), [command, data, selector, waitForDocument]);
  }

  received(command) {
    return this.page.evaluate((c) => window.received.filter((m) => (c ? m?.command === c : true)), command);
  }

  async waitForMessage(command, predicate = '() => true', timeout = WAIT_MS) {
    const handle = await this.page.waitForFunction(
      ([c, p]) => {
        const test = new Function(`return (${p})`)();
        return window.received.filter((m) => m?.command === c && test(m)).at(-1);
      },
      [command, String(predicate)],
      { timeout },
    );
    return handle.jsonValue();
  }

  // Waits until the console has shown a line containing text.
  async waitForLog(text, timeout = WAIT_MS) {
    if (this.logs.some((line) => line.includes(text))) return;
    try {
      await this.page.waitForEvent('console', { predicate: (message) => message.text().includes(text), timeout });
    } catch (error) {
      throw new Error(`no console line with ${text}: ${error.message}`);
    }
  }

  // Resolves once the preview has handled every envelope sent before: the
  // frame answers a location pick for a map it does not hold at once, and
  // envelopes that wait for its document go out in the order they were sent.
  async roundTrip() {
    const answers = (await this.received('pick_map_location')).length;
    await this.send('pick_map_location', { id: 'round-trip', pan: false }, undefined, true);
    await this.page.waitForFunction(
      (count) => window.received.filter((m) => m?.command === 'pick_map_location').length > count,
      answers,
      { timeout: WAIT_MS },
    );
  }

  // Resolves once every console line the preview wrote in its current and
  // already queued tasks has reached this side: the frame's console lines
  // arrive in the order it wrote them.
  async settleLogs() {
    const mark = `[test] logs settled ${Math.random()}`;
    const seen = this.waitForLog(mark);
    await this.inPreview((text) => new Promise((resolve) => setTimeout(() => resolve(console.log(text)), 0)), mark);
    await seen;
  }

  // Loads the page on a third origin into the harness's small frame, once the
  // preview listens, and waits until its messages to the harness are in.
  async loadStranger(url) {
    await this.page.evaluate((src) => {
      document.getElementById('stranger').src = src;
    }, url);
    await this.page.waitForFunction(() => window.strangerDone === true, undefined, { timeout: WAIT_MS });
  }

  // The frame answers some requests with a plain text.
  async waitForText() {
    const handle = await this.page.waitForFunction(() => window.received.find((m) => typeof m === 'string'));
    return handle.jsonValue();
  }

  // The pointer rests on the block `block` (a selector), which shows its
  // buttons (made the first time it does).
  async showButtons(block) {
    await this.frame().locator(block).hover();
    await this.frame().locator(`${block} .btn-edit`).first().waitFor();
  }

  // A real click (the browser's own input) on one of the preview's controls:
  // the pointer first rests on its block (`block`, or the control's nearest
  // block), which shows the block's buttons.
  async clickControl(selector, block = null) {
    const control = this.frame().locator(selector);
    if (block) await this.showButtons(block);
    else await control.locator('xpath=ancestor::*[@data-block-id][1]').hover();
    await control.click();
  }

  inPreview(fn, arg) {
    return this.frame().evaluate(fn, arg);
  }

  waitInPreview(fn, arg, timeout = WAIT_MS) {
    return this.frame().waitForFunction(fn, arg, { timeout });
  }

  close() {
    return this.page.close();
  }
}
