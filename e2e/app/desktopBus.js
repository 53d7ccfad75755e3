// A private D-Bus session bus for a whole-app test, optionally with the
// stand-in file manager (build/fake-file-manager) on it.
import { spawn } from 'node:child_process';
import path from 'node:path';
import readline from 'node:readline';

import { buildDir } from './harness.js';

// Resolves with the first line the process prints.
function firstLine(child, what) {
  return new Promise((resolve, reject) => {
    const lines = readline.createInterface({ input: child.stdout });
    lines.once('line', (line) => resolve(line.trim()));
    child.once('exit', (code) => reject(new Error(`${what} exited (${code}) before it was ready`)));
  });
}

// {address, stop()}: the bus, and with `fileManager` set to a record file,
// the stand-in file manager writing "ShowItems <uri>" lines into it.
export async function startSessionBus({ fileManager } = {}) {
  const children = [];
  const stop = async () => {
    for (const child of children.reverse()) {
      if (child.exitCode === null && child.signalCode === null) {
        const gone = new Promise((resolve) => child.once('exit', resolve));
        child.kill('SIGTERM');
        await gone;
      }
    }
  };
  try {
    const bus = spawn('dbus-daemon', ['--session', '--nofork', '--nopidfile', '--print-address=1'], {
      stdio: ['ignore', 'pipe', 'ignore'],
    });
    children.push(bus);
    const address = await firstLine(bus, 'dbus-daemon');
    if (fileManager) {
      const manager = spawn(path.join(buildDir, 'fake-file-manager'), [fileManager], {
        env: { ...process.env, DBUS_SESSION_BUS_ADDRESS: address },
        stdio: ['ignore', 'pipe', 'inherit'],
      });
      children.push(manager);
      const ready = await firstLine(manager, 'fake-file-manager');
      if (ready !== 'ready') throw new Error(`fake-file-manager said ${ready}`);
    }
    return { address, stop };
  } catch (error) {
    await stop();
    throw error;
  }
}
