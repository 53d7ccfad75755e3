// Drives the preview page and the harness that plays its editor, built and
// served once for the run (previewBuild.globalSetup.mjs), in headless
// Chromium.
import { inject } from 'vitest';
import { launchBrowser } from '../../page/support/browser.js';

// Long enough for a two-core machine busy with other work; a test that passes
// never waits this long.
const WAIT_MS = 40000;

export async function startPreviewEnvironment() {
  const { previewOrigin, harnessOrigin, harnessPort } = inject('previewBuild');
  const browser = await launchBrowser();
  return {
    preview: { origin: previewOrigin },
    harness: { origin: harnessOrigin, port: harnessPort },
    browser,
    // 'localhost' is another origin than '127.0.0.1' on the same server.
    strangerUrl: `http://localhost:${harnessPort}/stranger.html`,
    async openHarness(options = {}) {
      const page = await browser.newPage({ viewport: { width: 1100, height: 800 } });
      page.setDefaultTimeout(WAIT_MS);
      const logs = [];
      page.on('console', (message) => logs.push(`${message.type()}: ${message.text()}`));
      const config = { previewOrigin, ...options };
      await page.goto(`${harnessOrigin}/harness.html?config=${encodeURIComponent(JSON.stringify(config))}`);
      const session = new HarnessSession(page, logs);
      await session.waitForMessage('dom_ready');
      return session;
    },
    async close() {
      await browser.close();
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
