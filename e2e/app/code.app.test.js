// The code editor pane in the real window. The shipped configuration turns
// the pane off, so there is no Code Editor button; its source editor and
// workers are still bundled, and must load from the application's own assets
// under the application's security policy.
import { afterAll, beforeAll, describe, expect, it } from 'vitest';

import { startApp } from './harness.js';
import { waitUntil } from './waiting.js';

// Finds the source editor's module through the editor's bundle and loads it
// (asking the library for its global face), then shows YAML in a source
// editor and has the JSON language worker check a faulty text: its markers
// can only come from the worker. Runs in the background: window.__seen.done
// says when it has finished.
const LOAD_SOURCE_EDITOR = `
  const seen = { violations: [], module: null, workers: [], failures: [], tokens: 0, markers: [], done: false };
  window.__seen = seen;
  document.addEventListener('securitypolicyviolation', (e) =>
    seen.violations.push(e.violatedDirective + ' ' + e.blockedURI));
  const NativeWorker = window.Worker;
  window.Worker = class extends NativeWorker {
    constructor(url, options) {
      super(url, options);
      seen.workers.push(String(url));
      this.addEventListener('error', (e) => seen.failures.push(String(url) + ': ' + (e.message || 'error')));
    }
  };
  window.MonacoEnvironment = { globalAPI: true };
  (async () => {
    // The source editor's chunk is named by whichever chunk imports it:
    // follow the imports from the editor's chunk until one names it.
    const pending = [new URL('assets/editor.js', location.href).href];
    const read = new Set();
    let chunk = null;
    while (!chunk && pending.length > 0) {
      const file = pending.shift();
      if (read.has(file)) continue;
      read.add(file);
      const text = await (await fetch(file)).text();
      for (const [, ref] of text.matchAll(/["']((?:\\.\\/|assets\\/)[\\w.\\/-]+\\.js)["']/g)) {
        const url = new URL(ref, file);
        if (/\\/CodeEditor-[\\w-]+\\.js$/.test(url.pathname)) chunk = url.pathname.slice(1);
        pending.push(url.href);
      }
    }
    seen.module = chunk;
    await import(new URL(chunk, location.href).href);
    const host = document.createElement('div');
    host.style.cssText = 'position:fixed;left:0;top:0;width:400px;height:200px';
    document.body.appendChild(host);
    const editor = monaco.editor.create(host, { value: 'page:\\n  title: Harbour\\n', language: 'yaml' });
    const json = monaco.editor.createModel('{"a": 1,, }', 'json');
    // The editor paints its coloured lines when their tokens are in, and the
    // worker's markers come on their own time: wait for both (the test gives
    // up when they never come).
    await new Promise((resolve) => {
      const look = () => {
        seen.markers = monaco.editor.getModelMarkers({ resource: json.uri }).map((m) => m.message);
        seen.tokens = host.querySelectorAll('.view-line span span').length;
        if (seen.markers.length === 0 || seen.tokens <= 2) return;
        markers.dispose();
        lines.disconnect();
        resolve();
      };
      const markers = monaco.editor.onDidChangeMarkers(look);
      const lines = new MutationObserver(look);
      lines.observe(host, { subtree: true, childList: true, characterData: true });
      look();
    });
    editor.dispose();
    json.dispose();
    host.remove();
  })().catch((error) => seen.failures.push(String(error))).finally(() => { seen.done = true; });
  return true;`;

describe('code editor in the application window', () => {
  let app;
  beforeAll(async () => {
    app = await startApp();
    await waitUntil('the document model', () =>
      app.executeScript("return document.querySelector('#workspace')?.dataset.modelReady === 'true'"),
    );
  });
  afterAll(async () => {
    await app?.close();
  });

  it('offers no Code Editor button with the shipped configuration', async () => {
    const buttons = await app.executeScript(
      `return [...document.querySelectorAll('#workspace button')].map((b) => b.getAttribute('aria-label'))`,
    );
    expect(buttons).toContain('Page Options');
    expect(buttons).not.toContain('Code Editor');
    expect(await app.executeScript(`return document.querySelector('#editor').dataset.open`)).toBe('false');
  });

  it('runs the source editor and its JSON worker from its own assets under the policy', async () => {
    await app.executeScript(LOAD_SOURCE_EDITOR);
    const seen = await waitUntil('the source editor and its worker', () =>
      app.executeScript('return window.__seen.done ? window.__seen : null'),
    );
    expect(seen.module).toMatch(/^assets\/CodeEditor-/);
    expect(seen.tokens).toBeGreaterThan(2);
    expect(seen.markers.length).toBeGreaterThan(0);
    expect(seen.workers.some((url) => /\/assets\/json\.worker-/.test(url))).toBe(true);
    expect(seen.workers.every((url) => url.startsWith('folvaren://localhost/assets/'))).toBe(true);
    expect(seen.failures).toEqual([]);
    expect(seen.violations).toEqual([]);
  });
});
