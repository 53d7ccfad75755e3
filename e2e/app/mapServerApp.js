// Starts the application with one map server: the installer's server list
// names it, and this run admits it (its host in the security policy, its host
// and port as the only ones the web view may reach).
import fs from 'node:fs/promises';
import os from 'node:os';
import path from 'node:path';

import { stringify } from 'yaml';

import { makeInstallation, startApp } from './harness.js';
import { restorePage, waitForEditor } from './editorSteps.js';
import { inFrame } from './pointer.js';
import { waitUntil } from './waiting.js';
import { startFakeMapServer } from '../fake-map-server/server.mjs';

// Stores the allowed hosts as the editor stores its servers' addresses: each
// host, and each host with its port (or with both standard ports when the
// address names none).
export async function admitServers(appDataDir, urls) {
  const hostnames = [];
  const addresses = [];
  for (const url of urls) {
    const { hostname, port } = new URL(url);
    if (!hostnames.includes(hostname)) hostnames.push(hostname);
    for (const each of port ? [port] : ['80', '443']) addresses.push(`${hostname}:${each}`);
  }
  await fs.mkdir(appDataDir, { recursive: true });
  await fs.writeFile(path.join(appDataDir, 'hosts.json'), JSON.stringify({ hostnames, addresses }));
}

export async function startAppWithMapServer(root, { name, url }, { args = [] } = {}) {
  const installDir = await makeInstallation(root);
  await fs.writeFile(path.join(installDir, 'config', 'servers.json'), JSON.stringify({ webmap: [{ name, url }] }));
  return startApp({
    installDir,
    args,
    beforeLaunch: (home) => admitServers(home.appDataDir, [url]),
  });
}

// Starts the fake map server and the application with it, writes
// `makePage(serverUrl)` into the page file `fileName` of a new folder, and
// restores that page with its file as after a reload of the web view, once
// every map of `mapIds` is drawn in the preview. The map server is one of
// the installation's, so the map forms can save. Gives {server, folder,
// pagePath, app}; the caller closes them.
export async function startOnMapPage({ prefix, fileName, makePage, mapIds }) {
  const server = await startFakeMapServer();
  const folder = await fs.mkdtemp(path.join(os.tmpdir(), prefix));
  const pagePath = path.join(folder, fileName);
  const page = makePage(server.url);
  await fs.writeFile(pagePath, stringify(page));
  const app = await startAppWithMapServer(folder, { name: 'Fake maps', url: server.url });
  await app.session.command('POST', '/window/rect', { width: 1500, height: 950 });
  await waitForEditor(app);
  await restorePage(app, page, { unsavedChanges: false, currentFilePath: pagePath });
  await inFrame(app, () =>
    waitUntil('the maps in the preview', () =>
      app.executeScript(
        "return arguments[0].every((id) => document.querySelector('[id=\"' + id + '\"] canvas'))",
        mapIds,
      ),
    ),
  );
  return { server, folder, pagePath, app };
}
