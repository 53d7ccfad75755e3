// The code editor pane in the real window. The shipped configuration turns
// the pane off, so there is no Code Editor button; its source editor and
// workers are still bundled, and must load from the application's own assets
// under the application's security policy.
import { afterAll, beforeAll, describe, expect, it } from 'vitest';

import { startApp } from './harness.js';

const WAIT_FOR_WORKSPACE = `const done = arguments[0];
  const started = Date.now();
  (function check() {
    const w = document.querySelector('#workspace');
    if (w && w.dataset.modelReady === 'true') return done(true);
    if (Date.now() - started > 40000) return done(false);
    setTimeout(check, 100);
  })();`;

// Finds the source editor's module through the editor's bundle and loads it
// (asking the library for its global face), then shows YAML in a source
// editor and has the JSON language worker check a faulty text: its markers
// can only come from the worker.
const LOAD_SOURCE_EDITOR = `const done = arguments[0];
  const seen = { violations: [], module: null, workers: [], failures: [], tokens: 0, markers: [] };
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
  const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
  (async () => {
    const main = await (await fetch('bundle.main.js')).text();
    const chunk = /assets\\/CodeEditor-[\\w-]+\\.js/.exec(main)?.[0];
    seen.module = chunk;
    await import(new URL(chunk, location.href).href);
    const host = document.createElement('div');
    host.style.cssText = 'position:fixed;left:0;top:0;width:400px;height:200px';
    document.body.appendChild(host);
    const editor = monaco.editor.create(host, { value: 'page:\\n  title: Harbour\\n', language: 'yaml' });
    const json = monaco.editor.createModel('{"a": 1,, }', 'json');
    // The editor paints its lines on an animation frame and the worker answers
    // on its own time: wait for both.
    for (let i = 0; i < 100 && (seen.markers.length === 0 || seen.tokens <= 2); i++) {
      await sleep(100);
      seen.markers = monaco.editor.getModelMarkers({ resource: json.uri }).map((m) => m.message);
      seen.tokens = host.querySelectorAll('.view-line span span').length;
    }
    editor.dispose();
    json.dispose();
    host.remove();
  })().then(() => done(seen), (error) => { seen.failures.push(String(error)); done(seen); });`;

describe('code editor in the application window', () => {
  let app;
  beforeAll(async () => {
    app = await startApp();
    expect(await app.executeAsyncScript(WAIT_FOR_WORKSPACE)).toBe(true);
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
    const seen = await app.executeAsyncScript(LOAD_SOURCE_EDITOR);
    expect(seen.module).toMatch(/^assets\/CodeEditor-/);
    expect(seen.tokens).toBeGreaterThan(2);
    expect(seen.markers.length).toBeGreaterThan(0);
    expect(seen.workers.some((url) => /\/assets\/json\.worker-/.test(url))).toBe(true);
    expect(seen.workers.every((url) => url.startsWith('folvaren://localhost/assets/'))).toBe(true);
    expect(seen.failures).toEqual([]);
    expect(seen.violations).toEqual([]);
  });
});
