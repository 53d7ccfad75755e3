#!/usr/bin/env node
// Times our publishing writer against other HTML minifiers on one generated
// 2 MB page, in one run, and prints each tool's time, output size and our
// ratio to it. A benchmark, never a pass/fail test.
//
//   node bench/compare-minifiers.mjs [build folder] [--runs N] [--size BYTES]
//
// Times are the fastest of N runs. "in-process" is the minification alone
// (our tool reports it with --repeat; the npm packages are called in this
// process); "process" is a whole command run, start-up and file reading
// included, which is the only figure Debian's `minify` command offers.
import { spawnSync } from 'node:child_process';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { loadavg, tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { performance } from 'node:perf_hooks';
import minifyHtmlPackage from '@minify-html/node';
import { minify as minifyTerser } from 'html-minifier-terser';
import { generatePage } from './generate-page.mjs';

const minifyHtmlRs = minifyHtmlPackage.minify;

const args = process.argv.slice(2);
const option = (name, fallback) => {
  const at = args.indexOf(name);
  return at >= 0 ? Number(args[at + 1]) : fallback;
};
const runs = option('--runs', 5);
const size = option('--size', 2 * 1024 * 1024);
const buildDir = resolve(args.find((a, i) => !a.startsWith('--') && !args[i - 1]?.startsWith('--')) ?? 'build');
const ourTool = join(buildDir, 'bench/folvaren-minify');

const folder = mkdtempSync(join(tmpdir(), 'folvaren-bench-'));
const pagePath = join(folder, 'page.html');
const page = generatePage(size);
writeFileSync(pagePath, page);

function bestOf(n, work) {
  let best = Infinity;
  let output;
  for (let i = 0; i < n; i += 1) {
    const start = performance.now();
    output = work();
    best = Math.min(best, performance.now() - start);
  }
  return { ms: best, output };
}

async function bestOfAsync(n, work) {
  let best = Infinity;
  let output;
  for (let i = 0; i < n; i += 1) {
    const start = performance.now();
    output = await work();
    best = Math.min(best, performance.now() - start);
  }
  return { ms: best, output };
}

function runCommand(command, commandArgs) {
  const result = spawnSync(command, commandArgs, { maxBuffer: 1 << 28 });
  if (result.status !== 0) throw new Error(`${command} failed: ${result.stderr}`);
  return result;
}

const results = [];

// Ours: in-process time reported by the tool, and whole process runs.
{
  const reported = runCommand(ourTool, ['--repeat', String(runs), pagePath]);
  const inProcess = Number(/best-ms ([\d.]+)/.exec(reported.stderr.toString())[1]);
  const process = bestOf(runs, () => runCommand(ourTool, [pagePath]).stdout);
  results.push({ tool: 'folvaren writer (ours)', inProcess, process: process.ms, bytes: process.output.length });
}

// Debian's minify command (Go): whole process runs only.
{
  const process = bestOf(runs, () => runCommand('minify', ['--type', 'html', pagePath]).stdout);
  results.push({ tool: 'minify (Debian)', inProcess: null, process: process.ms, bytes: process.output.length });
}

// @minify-html/node: in-process calls, and a node process doing one call.
{
  const source = Buffer.from(page);
  const options = { minify_css: true, minify_js: true, keep_closing_tags: true, keep_html_and_head_opening_tags: true };
  const inProcess = bestOf(runs, () => minifyHtmlRs(source, options));
  const script = `import m from'@minify-html/node';import{readFileSync}from'node:fs';` +
    `process.stdout.write(m.minify(readFileSync(${JSON.stringify(pagePath)}),${JSON.stringify(options)}))`;
  const process = bestOf(runs, () => runCommand('node', ['--input-type=module', '-e', script]).stdout);
  results.push({ tool: '@minify-html/node', inProcess: inProcess.ms, process: process.ms, bytes: inProcess.output.length });
}

// html-minifier-terser: in-process calls only (slow: fewer runs).
{
  const options = { collapseWhitespace: true, removeComments: true, minifyCSS: true, minifyJS: true };
  const terserRuns = Math.min(runs, 3);
  const inProcess = await bestOfAsync(terserRuns, () => minifyTerser(page, options));
  results.push({ tool: 'html-minifier-terser', inProcess: inProcess.ms, process: null, bytes: Buffer.byteLength(inProcess.output) });
}

rmSync(folder, { recursive: true, force: true });

const ours = results[0];
const ms = (v) => (v === null ? '-' : v.toFixed(1));
const ratio = (a, b) => (a === null || b === null ? '-' : `${(a / b).toFixed(2)}x`);
console.log(`page: ${page.length} bytes, best of ${runs} runs (terser: ${Math.min(runs, 3)})`);
console.log(`load average: ${loadavg().map((l) => l.toFixed(2)).join(' ')} (times on a busy machine are not comparable)`);
console.log('tool                      in-process ms  process ms   output bytes  our time/theirs (in-process, process)  our size/theirs');
for (const r of results) {
  console.log(
    [
      r.tool.padEnd(25),
      ms(r.inProcess).padStart(13),
      ms(r.process).padStart(11),
      String(r.bytes).padStart(14),
      `${ratio(ours.inProcess, r.inProcess)}, ${ratio(ours.process, r.process)}`.padStart(38),
      ratio(ours.bytes, r.bytes).padStart(16),
    ].join('  '),
  );
}
