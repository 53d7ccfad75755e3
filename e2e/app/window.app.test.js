// Window state and fitting at start, and a shell that cannot start.
import { execFile } from 'node:child_process';
import fs from 'node:fs/promises';
import path from 'node:path';
import { promisify } from 'node:util';

import { describe, expect, it } from 'vitest';

import appConfig from '../../config/app-config.json' with { type: 'json' };
import { appBinary, makeHome, removeHome, runAppToExit, startApp } from './harness.js';

const execFileAsync = promisify(execFile);

async function geometry(app) {
  const { stdout } = await execFileAsync('xdotool', ['getwindowgeometry', '--shell', await app.windowId()]);
  const values = Object.fromEntries(
    stdout
      .trim()
      .split('\n')
      .map((line) => line.split('=')),
  );
  return { x: Number(values.X), y: Number(values.Y), width: Number(values.WIDTH), height: Number(values.HEIGHT) };
}

// The size a window opens at on a first start: not narrower nor lower than
// the editor's smallest layout.
const FIRST_SIZE = {
  width: Math.max(800, appConfig.view.window.minWidth),
  height: Math.max(600, appConfig.view.window.minHeight),
};

describe('window at start', () => {
  it("opens on a first start no smaller than the editor's smallest layout", async () => {
    const app = await startApp();
    try {
      await expect
        .poll(async () => {
          const { width, height } = await geometry(app);
          return { width, height };
        })
        .toEqual(FIRST_SIZE);
    } finally {
      await app.close();
    }
  });

  // The tests run on a 1600 x 1000 screen: a window may be at most 1280 x 800.
  const cases = [
    {
      name: 'restores the saved state and fits a window larger than its monitor',
      saved: { width: 1500, height: 950, x: 400, y: 200 },
      shown: { x: 320, y: 200, width: 1280, height: 800 },
    },
    {
      name: 'keeps a restored window that already fits where it was',
      saved: { width: 700, height: 500, x: 100, y: 50 },
      shown: { x: 100, y: 50, width: 700, height: 500 },
    },
  ];
  for (const { name, saved, shown } of cases) {
    it(name, async () => {
      const app = await startApp({
        beforeLaunch: async (home) => {
          await fs.mkdir(home.appDataDir, { recursive: true });
          const state = { main: { ...saved, maximized: false, visible: true, decorated: true, fullscreen: false } };
          await fs.writeFile(path.join(home.appDataDir, '.window-state.json'), JSON.stringify(state));
        },
      });
      try {
        await expect.poll(() => geometry(app)).toEqual(shown);
      } finally {
        await app.close();
      }
    });
  }
});

describe('process service', () => {
  it('exits with the code the page asks for, keeping the window state', async () => {
    const app = await startApp();
    try {
      // The process may end before WebDriver hears the answer: do not wait for it.
      const answered = app
        .executeScript("window.__FOLVAREN_IPC__.invoke('shell.process.exit', { code: 3 }); return true")
        .catch(() => null);
      expect(await app.waitForExit()).toBe(3);
      await answered;
      const state = JSON.parse(await fs.readFile(path.join(app.appDataDir, '.window-state.json'), 'utf8'));
      expect(state.main).toMatchObject(FIRST_SIZE);
    } finally {
      await app.close();
    }
  });
});

describe('shell that cannot start', () => {
  it('exits with code 101 and "error while running application" without a display', async () => {
    const home = await makeHome();
    try {
      const run = await runAppToExit({
        binary: appBinary,
        env: { ...home.env, DISPLAY: '', WAYLAND_DISPLAY: '' },
        // The limit only stops an app that keeps running: it exits at once.
        timeoutMs: 60000,
      });
      expect(run.timedOut).toBe(false);
      expect(run.exitCode).toBe(101);
      expect(run.stderr).toMatch(/^error while running application: .+$/m);
    } finally {
      await removeHome(home.root);
    }
  });
});
