// Starts the application with one map server: the installer's server list
// names it, and this run's security policy admits its host.
import fs from 'node:fs/promises';
import path from 'node:path';

import { makeInstallation, startApp } from './harness.js';

export async function startAppWithMapServer(root, { name, url }, { args = [] } = {}) {
  const installDir = await makeInstallation(root);
  await fs.writeFile(path.join(installDir, 'config', 'servers.json'), JSON.stringify({ webmap: [{ name, url }] }));
  return startApp({
    installDir,
    args,
    beforeLaunch: async (home) => {
      await fs.mkdir(home.appDataDir, { recursive: true });
      await fs.writeFile(path.join(home.appDataDir, 'hosts.json'), JSON.stringify({ hostnames: [new URL(url).hostname] }));
    },
  });
}
