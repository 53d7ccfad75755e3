// Gives each whole-app test file its own X server (Xvfb), so that files can
// run side by side: the windows, the keyboard focus and the keys typed by one
// file never reach another's app. Loaded by e2e/vitest.app.config.js before
// every test file; everything the file starts inherits DISPLAY.
import { spawn } from 'node:child_process';
import { afterAll } from 'vitest';

async function startXvfb() {
  // -displayfd: the server picks a free display number and writes it to fd 3.
  const server = spawn('Xvfb', ['-displayfd', '3', '-screen', '0', '1600x1000x24', '-nolisten', 'tcp'], {
    stdio: ['ignore', 'ignore', 'pipe', 'pipe'],
  });
  let errors = '';
  server.stderr.on('data', (chunk) => {
    errors += chunk.toString();
  });
  const display = await new Promise((resolve, reject) => {
    let text = '';
    server.stdio[3].on('data', (chunk) => {
      text += chunk.toString();
      if (text.includes('\n')) resolve(text.trim());
    });
    server.once('exit', (code) => reject(new Error(`Xvfb exited (${code}) before it was ready: ${errors}`)));
    server.once('error', reject);
  });
  return { server, display: `:${display}` };
}

const { server, display } = await startXvfb();
process.env.DISPLAY = display;

afterAll(async () => {
  if (server.exitCode !== null || server.signalCode !== null) return;
  const exited = new Promise((resolve) => server.once('exit', resolve));
  server.kill('SIGTERM');
  await exited;
});
