// The code editor pane in the real window. The shipped configuration turns
// the pane off, so there is no Code Editor button; its source editor and
// workers are still bundled, and must load from the application's own assets
// under the application's security policy.
import fs from 'node:fs/promises';
import path from 'node:path';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';

import { repoRoot, startApp } from './harness.js';

// The pane's bundle exists once the workspace mounts the pane.
const slotsFile = path.join(repoRoot, 'web/src/editor/workspace/workspaceSlots.js');
const paneMounted = (await fs.readFile(slotsFile, 'utf8')).includes('CodeEditorPane');

const WAIT_FOR_WORKSPACE = `const done = arguments[0];
  const started = Date.now();
  (function check() {
    const w = document.querySelector('#workspace');
    if (w && w.dataset.modelReady === 'true') return done(true);
    if (Date.now() - started > 40000) return done(false);
    setTimeout(check, 100);
  })();`;

// Finds the source editor's module through the editor's bundle, loads it,
// then starts each worker it names and waits a moment for failures.
const LOAD_SOURCE_EDITOR = `const done = arguments[0];
  const seen = { violations: [], module: null, workers: [], failures: [] };
  document.addEventListener('securitypolicyviolation', (e) =>
    seen.violations.push(e.violatedDirective + ' ' + e.blockedURI));
  (async () => {
    const text = async (url) => (await fetch(url)).text();
    const main = await text('bundle.main.js');
    const chunk = /assets\\/CodeEditor-[\\w-]+\\.js/.exec(main)?.[0];
    seen.module = chunk;
    await import(new URL(chunk, location.href).href);
    const code = await text(chunk);
    const names = [...new Set(code.match(/(?:editor|json)\\.worker-[\\w-]+\\.js/g))];
    await Promise.all(names.map((name) => new Promise((resolve) => {
      const url = new URL('assets/' + name, location.href).href;
      seen.workers.push(url);
      const worker = new Worker(url);
      worker.addEventListener('error', (e) => { seen.failures.push(name + ': ' + (e.message || 'error')); resolve(); });
      setTimeout(() => { worker.terminate(); resolve(); }, 1500);
    })));
  })().then(() => done(seen), (error) => { seen.failures.push(String(error)); done(seen); });`;

describe.skipIf(!paneMounted)('code editor in the application window', () => {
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

  it('loads the source editor and its two workers from its own assets under the policy', async () => {
    const seen = await app.executeAsyncScript(LOAD_SOURCE_EDITOR);
    expect(seen.module).toMatch(/^assets\/CodeEditor-/);
    expect(seen.workers).toHaveLength(2);
    expect(seen.workers.every((url) => url.startsWith('folvaren://localhost/assets/'))).toBe(true);
    expect(seen.failures).toEqual([]);
    expect(seen.violations).toEqual([]);
  });
});
