// Starts the real application under the running X server (tests run inside
// xvfb-run) and drives it through Debian's WebKitWebDriver.
//
//   const app = await startApp({ args, env, installDir });
//   await app.invoke('load_config')            // value, or rejects with the failure text
//   await app.executeScript('return document.title')
//   await app.sendCloseRequest()              // WM_DELETE_WINDOW, as a window manager sends it
//   await app.followRestart()                 // the editor's new page after the shell restarted it
//   await app.waitForExit()                   // the process's exit code
//   await app.close()                         // always: ends the session, app and driver
//
// Options: args (extra command-line arguments), env (extra environment),
// installDir (a copy made by makeInstallation), beforeLaunch(home), wrapper
// (a command that runs the app, e.g. ['strace', ...]).
// Each app gets its own temporary HOME, APPDATA and XDG folders (app.home,
// app.appDataDir is APPDATA/com.tornwel.folvaren).
import { spawn, execFile } from 'node:child_process';
import { existsSync } from 'node:fs';
import fs from 'node:fs/promises';
import net from 'node:net';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { promisify } from 'node:util';

import { NOTICE_RECORDER } from './editorSteps.js';
import { Session, request } from './webdriver.js';

const execFileAsync = promisify(execFile);
export const repoRoot = fileURLToPath(new URL('../..', import.meta.url));
export const buildDir = process.env.FOLVAREN_BUILD_DIR
  ? path.resolve(process.env.FOLVAREN_BUILD_DIR)
  : path.join(repoRoot, 'build');
export const appBinary = path.join(buildDir, 'tornwel-folvaren');
export const appIdentifier = 'com.tornwel.folvaren';

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

async function freePort() {
  return new Promise((resolve, reject) => {
    const server = net.createServer();
    server.unref();
    server.on('error', reject);
    server.listen(0, '127.0.0.1', () => {
      const { port } = server.address();
      server.close(() => resolve(port));
    });
  });
}

async function waitFor(check, { timeoutMs, intervalMs = 100, what }) {
  const deadline = Date.now() + timeoutMs;
  let lastError;
  while (Date.now() < deadline) {
    try {
      const value = await check();
      if (value) return value;
    } catch (error) {
      lastError = error;
    }
    await sleep(intervalMs);
  }
  throw new Error(`Timed out waiting for ${what}${lastError ? `: ${lastError.message}` : ''}`);
}

function alive(pid) {
  try {
    process.kill(pid, 0);
    return true;
  } catch {
    return false;
  }
}

async function stopPid(pid, graceMs = 3000) {
  if (!pid || !alive(pid)) return;
  try {
    process.kill(pid, 'SIGTERM');
  } catch {
    return;
  }
  const deadline = Date.now() + graceMs;
  while (alive(pid) && Date.now() < deadline) await sleep(50);
  if (alive(pid)) {
    try {
      process.kill(pid, 'SIGKILL');
    } catch {
      // already gone
    }
  }
}

async function readText(file) {
  try {
    return await fs.readFile(file, 'utf8');
  } catch {
    return '';
  }
}

// A temporary home with the folders the app reads from the environment.
export async function makeHome() {
  const root = await fs.mkdtemp(path.join(os.tmpdir(), 'folvaren-app-'));
  const home = path.join(root, 'home');
  const env = {
    HOME: home,
    APPDATA: path.join(home, 'appdata'),
    XDG_CONFIG_HOME: path.join(home, '.config'),
    XDG_DATA_HOME: path.join(home, '.local', 'share'),
    XDG_CACHE_HOME: path.join(home, '.cache'),
    NO_AT_BRIDGE: '1',
  };
  for (const dir of [env.APPDATA, env.XDG_CONFIG_HOME, env.XDG_DATA_HOME, env.XDG_CACHE_HOME]) {
    await fs.mkdir(dir, { recursive: true });
  }
  return { root, home, env, appDataDir: path.join(env.APPDATA, appIdentifier) };
}

// Removes a temporary home; the web view's helper processes may still be
// finishing their last cache writes for a moment after the app has gone.
export function removeHome(root) {
  return fs.rm(root, { recursive: true, force: true, maxRetries: 10, retryDelay: 200 });
}

// A copy of the installation (executable, themes, config) to change for a
// test, e.g. without its themes folder.
export async function makeInstallation(root, { themes = true, config = true } = {}) {
  const dir = path.join(root, 'install');
  await fs.mkdir(dir, { recursive: true });
  await fs.copyFile(appBinary, path.join(dir, 'tornwel-folvaren'));
  await fs.chmod(path.join(dir, 'tornwel-folvaren'), 0o755);
  if (themes) await fs.cp(path.join(buildDir, 'themes'), path.join(dir, 'themes'), { recursive: true });
  if (config) await fs.cp(path.join(buildDir, 'config'), path.join(dir, 'config'), { recursive: true });
  return dir;
}

function shellQuote(text) {
  return `'${String(text).replace(/'/g, `'\\''`)}'`;
}

// The binary WebKitWebDriver starts: runs the app with our environment, notes
// its pid, its standard error and its exit code. A wrapper (a command and its
// arguments, such as a tracer) runs the app; the app then notes its own pid,
// and the exit code is the wrapper's.
async function writeLauncher(root, binary, env, wrapper) {
  const launcher = path.join(root, 'launch.sh');
  const exports = Object.entries(env)
    .map(([key, value]) => `export ${key}=${shellQuote(value)}`)
    .join('\n');
  const dir = shellQuote(root);
  const start = wrapper
    ? `${wrapper.map(shellQuote).join(' ')} /bin/sh -c 'echo $$ > "$1"; shift; exec "$@"' sh ${dir}/app.pid ${shellQuote(binary)} "$@" 2>>${dir}/stderr.log &
child=$!`
    : `${shellQuote(binary)} "$@" 2>>${dir}/stderr.log &
child=$!
echo $child > ${dir}/app.pid`;
  await fs.writeFile(
    launcher,
    `#!/bin/sh
${exports}
echo $$ > ${dir}/launcher.pid
echo "$WEBKIT_INSPECTOR_SERVER" > ${dir}/automation-address
${start}
trap 'kill -TERM $child 2>/dev/null' TERM INT HUP
wait $child
status=$?
while kill -0 $child 2>/dev/null; do wait $child; status=$?; done
echo $status > ${dir}/exit-code
exit $status
`,
  );
  await fs.chmod(launcher, 0o755);
  return launcher;
}

// Starts WebKitWebDriver on a free port and waits until it answers. Another
// test file running at the same time may take the port between our look and
// the driver's start: then the driver exits and another port is tried.
async function startDriver(env) {
  let lastError;
  for (let attempt = 0; attempt < 5; attempt++) {
    const port = await freePort();
    const driverLog = [];
    const driver = spawn('WebKitWebDriver', [`--port=${port}`], { env, stdio: ['ignore', 'pipe', 'pipe'] });
    driver.stdout.on('data', (chunk) => driverLog.push(chunk.toString()));
    driver.stderr.on('data', (chunk) => driverLog.push(chunk.toString()));
    const baseUrl = `http://127.0.0.1:${port}`;
    const deadline = Date.now() + 30000;
    while (Date.now() < deadline && driver.exitCode === null && driver.signalCode === null) {
      try {
        await request(baseUrl, 'GET', '/status', undefined, { timeoutMs: 2000 });
        return { driver, driverLog, baseUrl };
      } catch {
        await sleep(100);
      }
    }
    driver.kill('SIGKILL');
    lastError = new Error(`WebKitWebDriver did not start on port ${port}: ${driverLog.join('')}`);
  }
  throw lastError;
}

// beforeLaunch(home) may put files into the temporary home (home.appDataDir, ...)
// before the app starts.
export async function startApp({
  args = [],
  env = {},
  installDir,
  beforeLaunch,
  wrapper,
  startupTimeoutMs = 60000,
} = {}) {
  if (!existsSync(appBinary)) throw new Error(`No application at ${appBinary}: build it first`);
  const home = await makeHome();
  if (beforeLaunch) await beforeLaunch(home);
  const appEnv = { ...home.env, ...env };
  const binary = installDir ? path.join(installDir, 'tornwel-folvaren') : appBinary;
  const launcher = await writeLauncher(home.root, binary, appEnv, wrapper);
  const { driver, driverLog, baseUrl } = await startDriver({ ...process.env, ...appEnv });
  const app = new RunningApp({ home, driver, driverLog, baseUrl });
  try {
    app.session = await Session.create(
      baseUrl,
      {
        alwaysMatch: {
          'webkitgtk:browserOptions': { binary: launcher, args: ['--automation', ...args] },
        },
      },
      { timeoutMs: startupTimeoutMs },
    );
    await app.waitForPage(startupTimeoutMs);
    await app.windowId();
  } catch (error) {
    const stderr = await app.stderr();
    await app.close();
    // Some client errors keep their message behind a getter: a new error
    // carries the app's own account along.
    const detail = `\napp stderr:\n${stderr}\ndriver log:\n${driverLog.join('')}`;
    throw new Error(`${error?.message ?? error}${detail}`, { cause: error });
  }
  return app;
}

class RunningApp {
  constructor({ home, driver, driverLog, baseUrl }) {
    this.home = home.home;
    this.root = home.root;
    this.env = home.env;
    this.appDataDir = home.appDataDir;
    this.driver = driver;
    this.driverLog = driverLog;
    this.baseUrl = baseUrl;
    this.session = null;
    this.mainWindowId = null;
    this.exitCode = null;
    this.closed = false;
  }

  // Waits until the session's page is the editor's, with the bridge.
  async waitForPage(timeoutMs) {
    // Asynchronous scripts end when the event they wait for comes; the limit
    // only stops a test that would otherwise hang, so it is generous for a
    // busy two-core machine (below the client's own 60 s request limit).
    await this.session.setTimeouts({ script: 50000 });
    // The notices are recorded from the moment the page answers
    // (editorSteps.js): one told at start may be gone by the next step.
    await waitFor(
      () =>
        this.session.executeScript(
          `if (document.readyState !== 'complete' || typeof window.__FOLVAREN_IPC__ !== 'object') return false;
          ${NOTICE_RECORDER}
          return true;`,
        ),
      { timeoutMs, what: 'the application page' },
    );
  }

  // After the shell ended the web view's process and loaded the editor in a
  // new one: waits for the editor's new page. The driver keeps the session
  // or drops it with the ended page (depending on what it was doing then);
  // once dropped, a new session is made with the running app, through the
  // address its automation listens on. A new page has no notice recorder yet.
  async followRestart(timeoutMs = 60000) {
    let dropped = false;
    await waitFor(
      () =>
        this.session.executeScript('return window.__noticeObserver === undefined').catch((error) => {
          dropped = /invalid session id/.test(error.message);
          if (dropped) return true;
          throw error;
        }),
      { timeoutMs, what: 'the editor in a new page' },
    );
    if (dropped) {
      const address = (await readText(path.join(this.root, 'automation-address'))).trim();
      this.session = await Session.create(
        this.baseUrl,
        { alwaysMatch: { 'webkitgtk:browserOptions': { targetAddress: address } } },
        { timeoutMs },
      );
    }
    await this.waitForPage(timeoutMs);
  }

  executeScript(script, ...args) {
    return this.session.executeScript(script, ...args);
  }

  executeAsyncScript(script, ...args) {
    return this.session.executeAsyncScript(script, ...args);
  }

  // Calls a command through the page-side bridge, as the editor does.
  // Resolves with the result; rejects with the failure text.
  async invoke(cmd, args = {}) {
    const outcome = await this.invokeOutcome(cmd, args);
    if (outcome.ok) return outcome.value;
    throw outcome.error;
  }

  // {ok: true, value} or {ok: false, error}.
  invokeOutcome(cmd, args = {}) {
    return this.session.executeAsyncScript(
      `const [cmd, args, done] = arguments;
       window.__FOLVAREN_IPC__.invoke(cmd, args).then(
         (value) => done({ ok: true, value }),
         (error) => done({ ok: false, error }));`,
      cmd,
      args,
    );
  }

  screenshot() {
    return this.session.screenshot();
  }

  async pid() {
    const text = await readText(path.join(this.root, 'app.pid'));
    return text ? Number(text.trim()) : null;
  }

  async stderr() {
    return readText(path.join(this.root, 'stderr.log'));
  }

  // The X window of window "main" (the first one the app showed).
  async windowId() {
    if (this.mainWindowId) return this.mainWindowId;
    const pid = await this.pid();
    this.mainWindowId = await waitFor(
      async () => {
        const { stdout } = await execFileAsync('xdotool', ['search', '--onlyvisible', '--pid', String(pid)]);
        return stdout.trim().split('\n').filter(Boolean)[0];
      },
      { timeoutMs: 60000, what: 'the app window' },
    );
    return this.mainWindowId;
  }

  // Asks the window to close as a window manager's close button does.
  async sendCloseRequest() {
    const id = await this.windowId();
    await execFileAsync(path.join(buildDir, 'wm-close'), [id]);
  }

  // True while the app process runs and has not reported its exit.
  async running() {
    const pid = await this.pid();
    return Boolean(pid && alive(pid)) && !(await readText(path.join(this.root, 'exit-code')));
  }

  async waitForExit(timeoutMs = 60000) {
    if (this.exitCode !== null) return this.exitCode;
    const text = await waitFor(() => readText(path.join(this.root, 'exit-code')), {
      timeoutMs,
      intervalMs: 100,
      what: 'the app to exit',
    });
    this.exitCode = Number(text.trim());
    return this.exitCode;
  }

  // Ends the session, the app (if still running) and the driver, and removes
  // the temporary home. Safe to call more than once.
  async close() {
    if (this.closed) return this.exitCode;
    this.closed = true;
    if (this.session) {
      try {
        await this.session.delete();
      } catch {
        // the app may already have exited
      }
    }
    const appPid = await this.pid();
    await stopPid(appPid);
    const launcherPid = Number((await readText(path.join(this.root, 'launcher.pid'))).trim()) || null;
    await stopPid(launcherPid);
    if (this.driver.exitCode === null && this.driver.signalCode === null) {
      const exited = new Promise((resolve) => this.driver.once('exit', resolve));
      this.driver.kill('SIGTERM');
      await Promise.race([exited, sleep(3000)]);
      if (this.driver.exitCode === null && this.driver.signalCode === null) this.driver.kill('SIGKILL');
    }
    const code = await readText(path.join(this.root, 'exit-code'));
    if (this.exitCode === null && code) this.exitCode = Number(code.trim());
    await removeHome(this.root);
    return this.exitCode;
  }
}

// Runs the executable without a driver until it exits (or the time runs out,
// when it is killed): for start-up failures. Resolves {exitCode, stderr, timedOut}.
// The limit only stops an app that keeps running: keep it generous.
export async function runAppToExit({ binary = appBinary, args = [], env, timeoutMs = 20000 }) {
  return new Promise((resolve) => {
    const child = spawn(binary, args, { env: { ...process.env, ...env }, stdio: ['ignore', 'pipe', 'pipe'] });
    let stderr = '';
    let timedOut = false;
    child.stderr.on('data', (chunk) => {
      stderr += chunk.toString();
    });
    child.stdout.resume();
    const timer = setTimeout(() => {
      timedOut = true;
      child.kill('SIGKILL');
    }, timeoutMs);
    child.on('exit', (code, signal) => {
      clearTimeout(timer);
      resolve({ exitCode: code, signal, stderr, timedOut });
    });
  });
}
