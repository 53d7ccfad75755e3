// Starts the application with one map server: the installer's server list
// names it, and this run admits it (its host in the security policy, its host
// and port as the only ones the web view may reach).
import fs from 'node:fs/promises';
import path from 'node:path';

import { makeInstallation, startApp } from './harness.js';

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
