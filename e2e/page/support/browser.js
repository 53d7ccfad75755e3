// Headless Chromium for the page tests, and pages served from memory.
import { chromium } from 'playwright-core';

export const CHROMIUM_PATH = '/usr/bin/chromium';
export const CHROMIUM_ARGS = [
  '--headless',
  '--no-sandbox',
  '--disable-gpu',
  '--disable-background-networking',
  '--disable-component-update',
  '--disable-sync',
];

// Playwright's limit for one wait or action in a page (its own default is 30 s).
export const PAGE_WAIT_MS = 60000;

// launch() gives every browser a fresh temporary user-data dir.
export function launchBrowser() {
  return chromium.launch({ executablePath: CHROMIUM_PATH, args: CHROMIUM_ARGS, headless: true });
}

// Opens the page at `url` in a new context. Options:
//   clock        install Playwright's controlled clock, paused, before the page loads
//   reducedMotion 'reduce' or 'no-preference'
//   viewport     {width, height}, default 1000 x 600
//   beforeLoad   script text run in the page before any of its own scripts
export async function openPage(browser, url, options = {}) {
  const context = await browser.newContext({
    viewport: options.viewport || { width: 1000, height: 600 },
    reducedMotion: options.reducedMotion || 'no-preference',
  });
  // Waits end when what they wait for comes; the limit only stops a test
  // that would otherwise hang, so it is generous for a busy two-core machine.
  context.setDefaultTimeout(PAGE_WAIT_MS);
  const page = await context.newPage();
  const messages = [];
  page.on('console', (message) => messages.push({ type: message.type(), text: message.text() }));
  const errors = [];
  page.on('pageerror', (error) => errors.push(error));
  if (options.clock) {
    // Paused: no timer or animation frame runs unless the test advances time.
    // The installed clock runs until it is paused, and pausing cannot go back:
    // the pause lies an hour ahead, beyond what even a busy machine spends
    // between the two calls (no page is loaded yet, so no timer is due).
    await page.clock.install({ time: new Date('2026-01-01T00:00:00Z') });
    await page.clock.pauseAt(new Date('2026-01-01T01:00:00Z'));
  }
  if (options.beforeLoad) await page.addInitScript(options.beforeLoad);
  await page.goto(url, { waitUntil: 'load' });
  return {
    page,
    messages,
    errors,
    warnings: (prefix) => messages.filter((m) => m.type === 'warning' && m.text.startsWith(prefix)),
    close: () => context.close(),
  };
}
