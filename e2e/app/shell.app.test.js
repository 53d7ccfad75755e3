// The whole application under Xvfb: window, bridge, origins, policy, events.
import { execFile } from 'node:child_process';
import { promisify } from 'node:util';

import { afterAll, beforeAll, describe, expect, it } from 'vitest';

import { makeHome, makeInstallation, removeHome, runAppToExit, startApp } from './harness.js';
import { waitUntil } from './waiting.js';

const execFileAsync = promisify(execFile);

async function windowGeometry(id) {
  const { stdout } = await execFileAsync('xdotool', ['getwindowgeometry', '--shell', id]);
  return Object.fromEntries(
    stdout
      .trim()
      .split('\n')
      .map((line) => line.split('=')),
  );
}

describe('running app', () => {
  let app;
  beforeAll(async () => {
    app = await startApp();
  });
  afterAll(async () => {
    await app?.close();
  });

  // The configured 800 is below the editor's smallest layout: the first size is 960 wide.
  it('opens window "main" at 960 x 600 titled "Tornwel Folvaren" on the application page', async () => {
    expect(await app.session.title()).toBe('Tornwel Folvaren');
    expect(await app.session.url()).toBe('folvaren://localhost/index.html');
    const id = await app.windowId();
    const { stdout: name } = await execFileAsync('xdotool', ['getwindowname', id]);
    // The editor adds the page title once it has started.
    expect(name.trim()).toMatch(/^Tornwel Folvaren( - New Page)?$/);
    const geometry = await windowGeometry(id);
    expect([geometry.WIDTH, geometry.HEIGHT]).toEqual(['960', '600']);
    expect(await app.executeScript("return document.getElementById('root') !== null")).toBe(true);
  });

  it('serves load_config with the configuration document', async () => {
    const config = await app.invoke('load_config');
    expect(config.crs[0].code).toBe(3857);
    expect(config.crs[0].resolutions).toHaveLength(21);
    expect(config.crs[0].resolutions.at(-1)).toBe(0.07464553543474245);
    expect(config.crs[1].resolutions).toEqual([1000, 500, 200, 100, 50, 25, 10, 5, 2, 1]);
    expect(config.view.window).toEqual({ minHeight: 400, minWidth: 960, title: 'Tornwel Folvaren' });
    expect(config.view.preview.origin.prod).toBe('folvaren://preview');
    expect(config.blocks.webmap).toBe('webmap91');
  });

  it('rejects names outside the command set with the not-found text', async () => {
    for (const name of ['no_such_command', 'Load_config', 'load_config ', '']) {
      await expect(app.invoke(name)).rejects.toBe(`Command ${name} not found`);
    }
  });

  it('rejects undecodable arguments with the invalid-args text', async () => {
    await expect(app.invoke('save_def', { data: 'x' })).rejects.toBe(
      'invalid args `filePath` for command `save_def`: command save_def missing required key filePath',
    );
    await expect(app.invoke('get_files_mod_time', { filePaths: 'a.folvaren' })).rejects.toBe(
      'invalid args `filePaths` for command `get_files_mod_time`: type must be array, but is string',
    );
    const bytesCall = await app.executeAsyncScript(`const done = arguments[0];
      window.__FOLVAREN_IPC__.invoke('open_file', new Uint8Array([1, 2, 3])).then(done, done);`);
    expect(bytesCall).toBe(
      'invalid args `filePath` for command `open_file`: command open_file expected a value for key filePath but the IPC call used a bytes payload',
    );
  });

  it('ignores extra members and never reads app from the arguments', async () => {
    await expect(app.invoke('cancel_exit', { app: 42, extra: [1] })).resolves.toBeNull();
    expect(typeof (await app.invoke('get_system_locale', { unused: true }))).toBe('string');
  });

  it('answers the async command, also twice in a row', async () => {
    const outcomes = await app.executeAsyncScript(`const done = arguments[0];
      const call = () => window.__FOLVAREN_IPC__.invoke('install_config_mtime', {}).then(
        (value) => ({ ok: true, value }), (error) => ({ ok: false, error }));
      Promise.all([call(), call()]).then(done);`);
    expect(outcomes).toHaveLength(2);
    for (const outcome of outcomes) {
      if (outcome.ok) expect(Number.isInteger(outcome.value)).toBe(true);
      else expect(typeof outcome.error).toBe('string');
    }
    expect(outcomes[0]).toEqual(outcomes[1]);
  });

  it('gives no script of the page a way to the native handler', async () => {
    // The handler lives in the bridge's own script world; the page's world
    // has the frozen bridge alone.
    expect(
      await app.executeScript(`return {
        handler: typeof window.webkit?.messageHandlers?.ipc,
        frozen: Object.isFrozen(window.__FOLVAREN_IPC__),
      }`),
    ).toEqual({ handler: 'undefined', frozen: true });
  });

  it('delivers events to listeners and stops after unlisten', async () => {
    // Events arrive in the order they were sent: once the closing "probe-end"
    // is in, every "probe" before it has been delivered.
    const received = await app.executeAsyncScript(`const done = arguments[0];
      const ipc = window.__FOLVAREN_IPC__;
      const seen = [];
      const next = (event) => new Promise((resolve) => {
        const stop = ipc.listen(event, () => { stop(); resolve(); });
      });
      const unlisten = ipc.listen('probe', (e) => seen.push(e.payload));
      const first = next('probe');
      ipc.invoke('shell.event.emit', { event: 'probe', payload: { n: 1 } })
        .then(() => first)
        .then(() => {
          unlisten();
          const end = next('probe-end');
          return ipc.invoke('shell.event.emit', { event: 'probe', payload: 2 })
            .then(() => ipc.invoke('shell.event.emit', { event: 'probe-end', payload: null }))
            .then(() => end);
        })
        .then(() => done(seen), (e) => done(String(e)));`);
    expect(received).toEqual([{ n: 1 }]);
  });

  it('grants the shell services of the grants table only', async () => {
    expect(await app.invoke('shell.app.version')).toBe('9.1.2676');
    expect(await app.invoke('shell.app.name')).toBe('tornwel-folvaren');
    await expect(app.invoke('shell.window_state.save')).rejects.toBe('Command not allowed: shell.window_state.save');
    await expect(app.invoke('shell.fs.read_file', { path: '/etc/passwd' })).rejects.toBe(
      'Command not allowed: shell.fs.read_file',
    );
  });

  it('keeps a key-value store in settings.bin', async () => {
    const result = await app.executeAsyncScript(`const done = arguments[0];
      const ipc = window.__FOLVAREN_IPC__;
      const path = 'settings.bin';
      ipc.invoke('shell.store.load', { path })
        .then(() => ipc.invoke('shell.store.set', { path, key: 'recent', value: ['a.folvaren'] }))
        .then(() => ipc.invoke('shell.store.save', { path }))
        .then(() => ipc.invoke('shell.store.get', { path, key: 'recent' }))
        .then(done, (e) => done('failed: ' + e));`);
    expect(result).toEqual(['a.folvaren']);
    const { readFile } = await import('node:fs/promises');
    const saved = JSON.parse(await readFile(`${app.appDataDir}/settings.bin`, 'utf8'));
    expect(saved).toEqual({ recent: ['a.folvaren'] });
    await expect(app.invoke('shell.store.load', { path: '../escape.bin' })).rejects.toBe(
      'store: not a plain file name: ../escape.bin',
    );
  });

  it('serves the asset table with media types, fallbacks and the security policy', async () => {
    const result = await app.executeAsyncScript(`const done = arguments[0];
      const probe = async (path) => {
        const response = await fetch(path);
        const text = await response.text();
        return { type: response.headers.get('content-type'), csp: response.headers.get('content-security-policy'),
                 isIndex: text.includes('<div id="root">') };
      };
      // The editor's code, which the page preloads.
      const script = document.querySelector('link[rel=modulepreload]').getAttribute('href');
      Promise.all(['/', '/index.html', '/no/such/page', script].map(probe)).then(done, (e) => done(String(e)));`);
    const [root, index, missing, script] = result;
    expect(index.type).toMatch(/^text\/html/);
    expect(index.csp).toContain("default-src 'self' data: blob:");
    expect(index.csp).toContain("frame-src 'self' folvaren://preview");
    expect(index.csp).not.toMatch(/nonce-|sha256-/);
    expect(index.csp).toContain("; frame-ancestors 'none'");
    // The media server is a source of pictures and videos only, on its own port.
    const media = index.csp.match(/; media-src [^;]* (http:\/\/127\.0\.0\.1:\d+)$/)?.[1];
    expect(media).toBeTruthy();
    expect(index.csp.split(media).length - 1).toBe(2);
    expect(index.csp).toMatch(new RegExp(`; img-src [^;]* ${media.replaceAll('.', '\\.')};`));
    expect(root.isIndex && missing.isIndex).toBe(true);
    expect(script.type).toMatch(/^text\/javascript/);
    // No file of the editor's may be shown in a frame, not even as a document.
    expect(script.csp).toBe("frame-ancestors 'none'");
  });

  it('applies the security policy: a fetch outside connect-src raises a violation', async () => {
    const violation = await app.executeAsyncScript(`const done = arguments[0];
      document.addEventListener('securitypolicyviolation',
        (e) => done({ directive: e.effectiveDirective, blocked: e.blockedURI }), { once: true });
      fetch('http://127.0.0.1:9/probe').catch(() => {});`);
    expect(violation).toMatchObject({ directive: 'connect-src' });
  });

  it('keeps the preview origin and every frame away from the commands', async () => {
    // A frame of the editor's own origin would share the window's origin, and
    // with it the bridge: none may load. The preview's page loads in a frame,
    // and the native handler is out of its reach.
    const frames = await app.executeAsyncScript(`const done = arguments[0];
      const open = (src) => {
        const frame = document.createElement('iframe');
        frame.src = src;
        document.body.appendChild(frame);
        return frame;
      };
      const editor = open('folvaren://localhost/index.html');
      const preview = open('folvaren://preview/src/preview/iframe/index.html');
      preview.addEventListener('load', () => {
        // The native side decides a frame's load before it answers a command
        // sent after it.
        window.__FOLVAREN_IPC__.invoke('load_config').then(() =>
          done({ editor: editor.contentDocument?.URL ?? 'elsewhere', previewIndex: [...document.querySelectorAll('iframe')].indexOf(preview) }));
      }, { once: true });`);
    expect(frames.editor).toBe('about:blank');

    await app.session.command('POST', '/frame', { id: frames.previewIndex });
    const inFrame = await app.executeScript(
      'return { origin: window.origin, ipc: typeof window.__FOLVAREN_IPC__, handler: typeof window.webkit?.messageHandlers?.ipc }',
    );
    await app.session.command('POST', '/frame/parent', {});
    expect(inFrame).toEqual({ origin: 'folvaren://preview', ipc: 'undefined', handler: 'undefined' });
  });

  it.each([
    'folvaren://preview/src/preview/iframe/index.html',
    'folvaren://preview/index.html',
    'folvaren://localhost/assets/editor.js',
    'folvaren://localhost/index.html',
    'about:blank',
    'ABOUT:blank#top',
    'data:text/html,<p>elsewhere</p>',
    'file:///etc/hostname',
    'blob:folvaren://localhost/0a1b2c3d',
    'http://127.0.0.2:9/away',
  ])('never lets the window navigate away from the application: %s', async (address) => {
    await app.executeScript(`window.__stayed = true; location.href = arguments[0]; return true`, address);
    // The page starts its navigation on a timer of its own and asks the native
    // side about it before any later message of the page: a command sent after
    // that timer is answered once the navigation has been decided.
    await app.executeAsyncScript(`const done = arguments[0];
      setTimeout(() => window.__FOLVAREN_IPC__.invoke('load_config').then(() => done(true)), 0);`);
    // A navigation refused only once its page has come (one of the
    // preview's, which frames may show) names that page until it is.
    await waitUntil(
      'the window back on the editor',
      async () => (await app.session.url()) === 'folvaren://localhost/index.html',
    );
    expect(await app.executeScript('return window.__stayed === true')).toBe(true);
    expect(await app.executeScript('return typeof window.__FOLVAREN_IPC__')).toBe('object');
  });

  it('has no minimum window size', async () => {
    const id = await app.windowId();
    await execFileAsync('xdotool', ['windowsize', '--sync', id, '500', '300']);
    const geometry = await windowGeometry(id);
    expect([geometry.WIDTH, geometry.HEIGHT]).toEqual(['500', '300']);
  });

  it('shows alert and confirm as native dialogs, confirm answering asynchronously', async () => {
    const pid = await app.pid();
    const visibleWindows = async () => {
      const { stdout } = await execFileAsync('xdotool', ['search', '--onlyvisible', '--pid', String(pid)]).catch(
        () => ({ stdout: '' }),
      );
      return stdout.trim().split('\n').filter(Boolean).length;
    };
    expect(await visibleWindows()).toBe(1);
    const isPromise = await app.executeScript(`window.alert('Saved');
      return window.confirm('Leave?') instanceof Promise;`);
    expect(isPromise).toBe(true);
    await expect.poll(visibleWindows).toBe(3);
  });
});

describe('exit handshake', () => {
  // The editor answers close requests itself and leaves at once on an
  // untouched page. A restored page with unsaved changes makes it ask the
  // user instead, so the native side's answers stay the test's to give.
  // Reloads the editor on a restored page with unsaved changes. The document
  // before the reload may show an unsaved page too (the session copy of an
  // earlier start): the wait is for the new document's.
  async function withUnsavedPage(app) {
    await app.executeAsyncScript(`const done = arguments[arguments.length - 1];
      window.folvarenOldDocument = true;
      window.__FOLVAREN_IPC__.invoke('shell.session.write', { revision: 1000000000, state: {
        unsavedChanges: true,
        definition: { version: '1.0', locale: 'en-GB', theme: 'default', title: 'Unsaved', blocks: [] } } })
        .then(() => { done(true); setTimeout(() => location.reload(), 0); });`);
    await waitUntil('the restored unsaved page', () =>
      app.executeScript(
        "return !window.folvarenOldDocument && document.getElementById('workspace')?.dataset.unsaved === 'true'",
      ),
    );
  }

  it('holds back the first close, announces it, and exits with code 0 once confirmed', async () => {
    const app = await startApp();
    try {
      await withUnsavedPage(app);
      await app.executeScript(`window.__exitRequests = 0;
        window.__FOLVAREN_IPC__.listen('app-exit-requested', (e) => { window.__exitRequests += 1; window.__lastPayload = e.payload; });`);
      const requests = () => app.executeScript('return window.__exitRequests');

      await app.sendCloseRequest();
      await expect.poll(requests).toBe(1);
      expect(await app.executeScript('return window.__lastPayload')).toBeNull();

      await app.invoke('cancel_exit');
      await app.sendCloseRequest();
      await expect.poll(requests).toBe(2);
      expect(await app.session.title()).toBe('Tornwel Folvaren');

      // The window may close before WebDriver hears the answer: do not wait for it.
      const answered = app
        .executeScript("window.__FOLVAREN_IPC__.invoke('confirm_exit'); return true")
        .catch(() => null);
      expect(await app.waitForExit()).toBe(0);
      await answered;
    } finally {
      await app.close();
    }
  });

  it('lets the second close through when nobody answered the first', async () => {
    const app = await startApp();
    try {
      await withUnsavedPage(app);
      await app.sendCloseRequest();
      // The editor heard the first request: it asks about the unsaved page.
      await waitUntil(
        'the exit question',
        async () =>
          (await app.executeScript("return document.getElementById('alert-dialog-title')?.textContent ?? ''")) ===
          'Exit Folvaren',
      );
      expect(await app.running()).toBe(true);
      expect(await app.session.title()).toBe('Tornwel Folvaren');
      await app.sendCloseRequest();
      expect(await app.waitForExit()).toBe(0);
      const { readFile } = await import('node:fs/promises');
      const state = JSON.parse(await readFile(`${app.appDataDir}/.window-state.json`, 'utf8'));
      expect(state.main).toMatchObject({ width: 960, height: 600, maximized: false, visible: true });
    } finally {
      await app.close();
    }
  });
});

describe('start-up failures', () => {
  it('exits with code 101 and the set-up failure text when the themes folder is missing', async () => {
    const home = await makeHome();
    try {
      const installDir = await makeInstallation(home.root, { themes: false });
      // The limit only stops an app that keeps running: it exits at once.
      const run = await runAppToExit({ binary: `${installDir}/tornwel-folvaren`, env: home.env, timeoutMs: 60000 });
      expect(run.timedOut).toBe(false);
      expect(run.exitCode).toBe(101);
      expect(run.stderr).toMatch(/^Failed to setup app: error encountered during setup hook: .+/m);
    } finally {
      await removeHome(home.root);
    }
  });
});
