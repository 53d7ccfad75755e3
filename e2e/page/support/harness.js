// Shared set-up of the page tests: one fake map server and one browser per
// test file, a new browser context per page.
import { afterAll, afterEach, beforeAll } from 'vitest';
import { startFakeMapServer } from '../../fake-map-server/server.mjs';
import { launchBrowser, openPage } from './browser.js';
import { renderPage } from './render.js';
import { startPageServer } from './page-server.js';
import { publishedForm } from './published-form.js';

export function usePageHarness() {
  const state = { server: null, pages: null, browser: null, opened: [] };
  beforeAll(async () => {
    state.server = await startFakeMapServer();
    state.pages = await startPageServer();
    state.browser = await launchBrowser();
  });
  afterEach(async () => {
    for (const opened of state.opened.splice(0)) await opened.close().catch(() => {});
  });
  afterAll(async () => {
    await state.browser?.close();
    await state.server?.close();
    await state.pages?.close();
  });
  return {
    get serverUrl() {
      return state.server.url;
    },
    get server() {
      return state.server;
    },
    // options.fragment opens the page at that element.
    async open(definition, options = {}) {
      const url =
        state.pages.add(publishedForm(renderPage(definition))) + (options.fragment ? `#${options.fragment}` : '');
      const opened = await openPage(state.browser, url, options);
      state.opened.push(opened);
      return opened;
    },
    async openHtml(html, options) {
      const opened = await openPage(state.browser, state.pages.add(publishedForm(html)), options);
      state.opened.push(opened);
      return opened;
    },
  };
}

// Scrolls the window at once and waits for the scroll event it causes.
export function scrollToY(page, y) {
  return page.evaluate(
    (top) =>
      new Promise((resolve) => {
        if (
          Math.round(window.scrollY) === Math.round(Math.min(top, document.documentElement.scrollHeight - innerHeight))
        ) {
          resolve(window.scrollY);
          return;
        }
        window.addEventListener('scroll', () => resolve(window.scrollY), { once: true });
        window.scrollTo({ top, behavior: 'instant' });
      }),
    y,
  );
}

// Window scroll position that puts the element's top `offset` pixels below
// the top of the window.
export function scrollTopFor(page, elementId, offset = 0) {
  return page.evaluate(
    ({ id, off }) => window.scrollY + document.getElementById(id).getBoundingClientRect().top - off,
    { id: elementId, off: offset },
  );
}

export function fakeCalls(page, mapId, type) {
  return page.evaluate(({ id, t }) => (window.FakeMapServer ? window.FakeMapServer.callsOf(id, t) : []), {
    id: mapId,
    t: type,
  });
}
