// Start-up beside the floor: the bare GTK + WebKitGTK program of
// bench/startup/floor.c (one window, a page from its own URI scheme, one web
// worker) and the application, started the same way on one Xvfb server, in
// turns, each run from a fresh process. Both report through the same timing
// script (the application's is on when FOLVAREN_STARTUP_TIMING is set):
// navigation start, the moment the page's document arrived, first paint and
// ready (the floor: its worker's first answer; the application: the document
// model ready), in ms after navigation start, and when the window asked for
// its page (the load request). Printed: the medians from the load request,
// which holds the web process's start and the page's arrival, with the
// ratios and the goals (ready within 2x, first paint within 1.5x), then the
// same from the page's own navigation start.
// Figures only: this is not a test.
//   node bench/startup/startup.bench.mjs [build] [--runs N]
import { spawn } from 'node:child_process';
import { existsSync } from 'node:fs';
import fs from 'node:fs/promises';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const repoRoot = fileURLToPath(new URL('../..', import.meta.url));
const args = process.argv.slice(2);
const runsAt = args.indexOf('--runs');
const runs = runsAt >= 0 ? Number(args[runsAt + 1]) : 9;
const buildDir = path.resolve(
  repoRoot,
  args.find((arg, i) => !arg.startsWith('--') && args[i - 1] !== '--runs') ?? 'build',
);
const RUN_TIMEOUT_MS = 60000;

const programs = [
  { name: 'floor', binary: path.join(buildDir, 'bench', 'folvaren-startup-floor') },
  { name: 'Folvaren', binary: path.join(buildDir, 'tornwel-folvaren') },
];

function median(samples) {
  const sorted = [...samples].sort((a, b) => a - b);
  const middle = Math.floor(sorted.length / 2);
  return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
}

async function startXvfb() {
  // -displayfd: the server picks a free display number and writes it to fd 3.
  const server = spawn('Xvfb', ['-displayfd', '3', '-screen', '0', '1600x1000x24', '-nolisten', 'tcp'], {
    stdio: ['ignore', 'ignore', 'ignore', 'pipe'],
  });
  const display = await new Promise((resolve, reject) => {
    let text = '';
    server.stdio[3].on('data', (chunk) => {
      text += chunk.toString();
      if (text.includes('\n')) resolve(text.trim());
    });
    server.once('exit', (code) => reject(new Error(`Xvfb exited (${code}) before it was ready`)));
    server.once('error', reject);
  });
  return { server, display: `:${display}` };
}

// A home of its own for each program, kept across its runs (as a user's is).
async function makeHome(name) {
  const home = await fs.mkdtemp(path.join(os.tmpdir(), `folvaren-startup-${name}-`));
  const env = {
    HOME: home,
    APPDATA: path.join(home, 'appdata'),
    XDG_CONFIG_HOME: path.join(home, '.config'),
    XDG_DATA_HOME: path.join(home, '.local', 'share'),
    XDG_CACHE_HOME: path.join(home, '.cache'),
  };
  for (const dir of [env.APPDATA, env.XDG_CONFIG_HOME, env.XDG_DATA_HOME, env.XDG_CACHE_HOME]) {
    await fs.mkdir(dir, { recursive: true });
  }
  return { home, env };
}

// One start: spawns the program, reads its timing line, ends it.
function startOnce(program, env) {
  return new Promise((resolve, reject) => {
    const spawnedAt = Date.now();
    const child = spawn(program.binary, [], { env, stdio: ['ignore', 'pipe', 'pipe'] });
    let out = '';
    let errors = '';
    let result = null;
    const timer = setTimeout(() => {
      child.kill('SIGKILL');
      reject(new Error(`${program.name} reported no timing within ${RUN_TIMEOUT_MS} ms: ${errors.slice(-2000)}`));
    }, RUN_TIMEOUT_MS);
    child.stderr.on('data', (chunk) => {
      errors += chunk.toString();
    });
    child.stdout.on('data', (chunk) => {
      out += chunk.toString();
      const line = out.split('\n').find((text) => text.startsWith('startup-timing '));
      if (!line || result) return;
      const timing = JSON.parse(line.slice('startup-timing '.length));
      const load = Number(
        out
          .split('\n')
          .find((text) => text.startsWith('startup-load '))
          ?.slice('startup-load '.length),
      );
      result = { ...timing, launch: load - spawnedAt, loadToNavigation: timing.navigationStart - load };
      // The floor quits by itself; the application is ended here.
      if (child.exitCode === null) child.kill('SIGTERM');
    });
    child.once('error', (error) => {
      clearTimeout(timer);
      reject(error);
    });
    child.once('exit', (code, signal) => {
      clearTimeout(timer);
      if (result) resolve(result);
      else reject(new Error(`${program.name} ended (${code ?? signal}) before reporting: ${errors.slice(-2000)}`));
    });
  });
}

// On a shared machine the X server now and then refuses a client (another
// session's clean-up, a full queue): such a start is tried again, at most
// twice, and counted in the output.
let retried = 0;
async function startCounted(program) {
  for (let attempt = 0; ; attempt += 1) {
    try {
      return await startOnce(program, program.env);
    } catch (error) {
      if (attempt >= 2 || !String(error.message).includes('cannot open the display')) throw error;
      retried += 1;
    }
  }
}

// [label, figure of one run, goal as a ratio to the floor]
const FIGURES = [
  ['process start to load request', (run) => run.launch],
  ['load request to navigation start', (run) => run.loadToNavigation],
  ['load request to document start', (run) => run.loadToNavigation + run.documentStarted],
  ['load request to first paint', (run) => run.loadToNavigation + run.firstPaint, 1.5],
  ['load request to ready', (run) => run.loadToNavigation + run.ready, 2],
  ['navigation start to first paint', (run) => run.firstPaint],
  ['navigation start to ready', (run) => run.ready],
];

async function main() {
  for (const program of programs) {
    if (!existsSync(program.binary)) throw new Error(`${program.binary} is missing: build first (make build)`);
  }
  console.log(
    `# start-up beside the bare WebKitGTK floor (${runs} runs each, medians; load average ${os
      .loadavg()
      .map((n) => n.toFixed(2))
      .join(' ')})`,
  );
  const { server, display } = await startXvfb();
  const samples = new Map(programs.map((program) => [program.name, []]));
  const homes = new Map();
  try {
    for (const program of programs) {
      const { home, env } = await makeHome(program.name);
      homes.set(program.name, home);
      program.env = { ...process.env, ...env, DISPLAY: display, FOLVAREN_STARTUP_TIMING: '1' };
      // A first start that is not counted: it fills the home (themes, caches).
      await startCounted(program);
    }
    for (let run = 0; run < runs; run += 1) {
      // Turns alternate so a slow moment of the machine falls on both alike.
      const order = run % 2 ? [...programs].reverse() : programs;
      for (const program of order) samples.get(program.name).push(await startCounted(program));
    }
  } finally {
    server.kill('SIGTERM');
    // The web view's helper processes may still be writing their caches as
    // they go: removal is retried, and a home left behind is no failure.
    for (const home of homes.values()) {
      await fs.rm(home, { recursive: true, force: true, maxRetries: 10, retryDelay: 100 }).catch(() => {});
    }
  }

  const [floor, ours] = programs.map((program) => samples.get(program.name));
  if (retried > 0) console.log(`(${retried} start(s) tried again: the X server refused the client)`);
  for (const [label, figure, goal] of FIGURES) {
    const base = median(floor.map(figure));
    const value = median(ours.map(figure));
    const ratio = value / base;
    // Each run of ours beside the floor's run next to it: steadier than the
    // ratio of the medians when the machine's load drifts.
    const paired = median(ours.map((run, i) => figure(run) / figure(floor[i])));
    const verdict = goal ? `  (goal <= ${goal}x: ${ratio <= goal ? 'met' : 'not met'})` : '';
    console.log(
      `${label.padEnd(34)} floor ${base.toFixed(0).padStart(6)} ms   Folvaren ${value.toFixed(0).padStart(6)} ms   ` +
        `${ratio.toFixed(2)}x (paired ${paired.toFixed(2)}x)${verdict}`,
    );
  }
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
