// Themes, the live theme watch, the installer's map-server list and the
// allowed hosts, through the real window and its web view.
import fs from 'node:fs/promises';
import http from 'node:http';
import path from 'node:path';

import { afterAll, beforeAll, describe, expect, it } from 'vitest';

import { buildDir, makeHome, makeInstallation, startApp } from './harness.js';
import { waitUntil } from './waiting.js';

// Fetches the address from the page. Resolves {ok, text} when the response
// arrives, or {blocked: directive} when the security policy stops it.
function pageFetch(app, url) {
  return app.executeAsyncScript(
    `const [url, done] = arguments;
     const onViolation = (e) => {
       if (e.blockedURI.startsWith(url.slice(0, url.indexOf('/', 8)))) done({ blocked: e.effectiveDirective });
     };
     document.addEventListener('securitypolicyviolation', onViolation);
     fetch(url).then((r) => r.text()).then((text) => done({ ok: true, text }), () => {});`,
    url,
  );
}

async function pagePolicy(app) {
  return app.executeAsyncScript(`const done = arguments[0];
    fetch('/index.html').then((r) => done(r.headers.get('content-security-policy')), (e) => done(String(e)));`);
}

// The policy without the shell's media server, which the policy names on its
// own port for pictures and videos whatever the hosts.
function withoutMediaServer(policy) {
  const media = policy.match(/; media-src [^;]* (http:\/\/127\.0\.0\.1:\d+)$/)?.[1];
  expect(media).toBeTruthy();
  return policy.replaceAll(` ${media}`, '');
}

// A map server stand-in on a loopback address: answers every request and
// counts them.
async function startServer(host) {
  const server = http.createServer((request, response) => {
    server.hits += 1;
    response.writeHead(200, { 'content-type': 'text/plain', 'access-control-allow-origin': '*' });
    response.end(`maps from ${host}`);
  });
  server.hits = 0;
  await new Promise((resolve) => server.listen(0, host, resolve));
  return server;
}

describe('themes and the installer configuration', () => {
  let app;
  let installDir;
  let home;
  beforeAll(async () => {
    home = await makeHome();
    installDir = await makeInstallation(home.root);
    await fs.writeFile(
      path.join(installDir, 'config', 'servers.json'),
      JSON.stringify({ webmap: [{ name: 'City maps', url: 'https://gis.example/maps/', kind: 'tiles' }] }),
    );
    await fs.utimes(path.join(installDir, 'config', 'servers.json'), 1700000000, 1700000000);
    app = await startApp({ installDir });
  });
  afterAll(async () => {
    await app?.close();
    await fs.rm(home.root, { recursive: true, force: true });
  });

  it('installs the built-in themes into the user theme folder and lists them', async () => {
    const dir = await app.invoke('get_themes_dir');
    expect(dir).toBe(path.join(app.appDataDir, 'themes'));
    const names = await app.invoke('list_theme_files');
    expect(names).toEqual(expect.arrayContaining(['default', 'dark']));
    const installed = await fs.readFile(path.join(buildDir, 'themes', 'default.css'), 'utf8');
    expect(await app.invoke('read_theme_file', { theme: 'default' })).toEqual({ content: installed, error: null });
  });

  it('answers missing and out-of-folder themes inside the result', async () => {
    for (const theme of ['no-such-theme', '../themes/default', 'c:default']) {
      expect(await app.invoke('read_theme_file', { theme })).toEqual({
        content: '',
        error: `Theme '${theme}' not found`,
      });
    }
  });

  it('sends the whole new text when the watched theme is saved', async () => {
    await app.executeScript(`window.__themeEvents = [];
      window.__FOLVAREN_IPC__.listen('theme_file_changed', (e) => window.__themeEvents.push(e.payload));`);
    await expect(app.invoke('watch_theme', { theme: 'dark' })).resolves.toBeNull();
    const themes = path.join(app.appDataDir, 'themes');
    const css = 'body { background: #000; color: #eee; }\n';
    await fs.writeFile(path.join(themes, 'dark.css'), css);
    const events = () => app.executeScript('return window.__themeEvents');
    expect(
      await waitUntil('the dark theme event', async () => ((await events()).length > 0 ? events() : null)),
    ).toEqual([css]);

    // Another theme: the old file is no longer reported. The folder's changes
    // come in order, so once the new file's change is in, the old one's would be.
    await expect(app.invoke('watch_theme', { theme: 'default' })).resolves.toBeNull();
    await fs.writeFile(path.join(themes, 'dark.css'), 'body {}\n');
    const defaultCss = 'body { background: #fff; }\n';
    await fs.writeFile(path.join(themes, 'default.css'), defaultCss);
    await waitUntil('the default theme event', async () => (await events()).length > 1);
    expect(await events()).toEqual([css, defaultCss]);
  });

  it('serves servers.json from the installation and its time', async () => {
    expect(await app.invoke('read_install_config')).toEqual({
      webmap: [{ name: 'City maps', url: 'https://gis.example/maps/', kind: 'tiles' }],
    });
    expect(await app.invoke('install_config_mtime')).toBe(1700000000);
  });
});

describe('allowed hosts and the policy of the next start', () => {
  let home;
  let allowed;
  let other;
  const running = [];
  const hostsFile = () => path.join(home.env.APPDATA, 'com.tornwel.folvaren', 'hosts.json');
  // The stored list in one canonical form; null while there is none.
  const readHosts = () =>
    fs
      .readFile(hostsFile(), 'utf8')
      .then((text) => JSON.stringify(JSON.parse(text)))
      .catch(() => null);
  const start = async (options = {}) => {
    const app = await startApp({ ...options, env: { APPDATA: home.env.APPDATA } });
    running.push(app);
    return app;
  };
  beforeAll(async () => {
    home = await makeHome();
    allowed = await startServer('127.0.0.1');
    other = await startServer('127.0.0.2');
  });
  afterAll(async () => {
    for (const app of running) await app.close();
    allowed?.close();
    other?.close();
    await fs.rm(home.root, { recursive: true, force: true });
  });

  it('stores the hosts at once and allows them from the next start', async () => {
    const allowedUrl = `http://127.0.0.1:${allowed.address().port}/embedded/maps`;
    const otherUrl = `http://127.0.0.2:${other.address().port}/embedded/maps`;

    // The editor keeps the stored list equal to the hosts of its servers (none
    // here) and writes it once at start; the stored list is read afresh on
    // each call. Wait for that write, or it could land after the test's own.
    const first = await start();
    await waitUntil("the editor's start-up hosts sync", async () => (await readHosts()) === '{"hostnames":[]}');
    expect(await first.invoke('get_active_csp_hosts')).toEqual([]);
    expect(await pageFetch(first, allowedUrl)).toEqual({ blocked: 'connect-src' });
    await expect(
      first.invoke('update_csp_hosts', {
        urls: [`HTTP://127.0.0.1:${allowed.address().port}/`, 'https://127.0.0.1/other', "https://x y;img-src 'self'*"],
      }),
    ).resolves.toBeNull();
    // An address naming no host name is not stored.
    expect(await first.invoke('get_active_csp_hosts')).toEqual(['127.0.0.1']);
    expect(JSON.parse(await fs.readFile(hostsFile(), 'utf8'))).toEqual({
      hostnames: ['127.0.0.1'],
      addresses: [`127.0.0.1:${allowed.address().port}`, '127.0.0.1:80', '127.0.0.1:443'],
    });
    // The running policy stays as it started.
    expect(await pageFetch(first, allowedUrl)).toEqual({ blocked: 'connect-src' });
    await first.close();
    expect(allowed.hits).toBe(0);

    // A file edited by hand may still hold a name that is no host name, and
    // no addresses: its hosts are then reached on the ports the installer's
    // map servers name. The second start takes its policy from the stored
    // list. (Its editor then writes its own, empty, list: the stored list is
    // not compared here.)
    await fs.writeFile(hostsFile(), JSON.stringify({ hostnames: ['127.0.0.1', "x y;img-src 'self'*"] }));
    const installDir = await makeInstallation(home.root);
    await fs.writeFile(
      path.join(installDir, 'config', 'servers.json'),
      JSON.stringify({ webmap: [{ name: 'Loopback maps', url: `http://127.0.0.1:${allowed.address().port}/` }] }),
    );
    const second = await start({ installDir });
    const synced = JSON.stringify({ hostnames: ['127.0.0.1'], addresses: [`127.0.0.1:${allowed.address().port}`] });
    await waitUntil("the second editor's start-up hosts sync", async () => (await readHosts()) === synced);
    expect(await pageFetch(second, allowedUrl)).toEqual({ ok: true, text: 'maps from 127.0.0.1' });
    expect(allowed.hits).toBe(1);
    expect(await pageFetch(second, otherUrl)).toEqual({ blocked: 'connect-src' });
    expect(other.hits).toBe(0);

    const policy = await pagePolicy(second);
    expect(policy).toMatch(/connect-src [^;]* http:\/\/127\.0\.0\.1:\* https:\/\/127\.0\.0\.1:\*/);
    expect(policy).toMatch(/script-src [^;]* http:\/\/127\.0\.0\.1:\* https:\/\/127\.0\.0\.1:\*/);
    // Pictures come from the map hosts no more than before: only the shell's own
    // media server on its one port, named for pictures and videos.
    expect(policy).not.toMatch(/img-src [^;]*127\.0\.0\.1:\*/);
    expect(withoutMediaServer(policy)).not.toMatch(/img-src [^;]*127\.0\.0\.1/);
    // A stored name that is no host name never reaches the policy.
    expect(policy).not.toContain('x y');
    // Its editor has written its list: nothing of it is left to land later.
    await second.close();
  });

  it('starts with the configured policy when hosts.json is damaged', async () => {
    // The earlier tests' windows share this home: their hosts sync could write
    // the file again after it is damaged here.
    for (const earlier of running.splice(0)) await earlier.close();
    const damaged = '{"hostnames": [1]}';
    await fs.writeFile(hostsFile(), damaged);
    const app = await start();
    // The editor replaces the damaged list with its own at start; the list is
    // read afresh on each call, so damage it again once that write is in.
    await waitUntil("the editor's start-up hosts sync", async () => (await readHosts()) === '{"hostnames":[]}');
    await fs.writeFile(hostsFile(), damaged);
    await expect(app.invoke('get_active_csp_hosts')).rejects.toMatch(/^Failed to parse hosts config: /);
    const policy = await pagePolicy(app);
    expect(withoutMediaServer(policy)).not.toContain('127.0.0.1');
    // The configured policy, and no frame may show the editor's page.
    expect(policy).toMatch(/worker-src 'self' blob:; frame-ancestors 'none'; media-src /);
    expect(await app.stderr()).toBe('');
  });
});
