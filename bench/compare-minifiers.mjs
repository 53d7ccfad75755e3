#!/usr/bin/env node
// Times our publishing writer against other HTML minifiers on generated story
// pages of 0.2, 2 and 20 MB, in one run, and prints for each page each tool's
// time, peak memory and output size beside ours, with our ratio to each. A
// benchmark, never a pass/fail test.
//
//   node bench/compare-minifiers.mjs [build folder] [--runs N] [--sizes MB,MB,...]
//                                    [--also NAME=PATH/TO/TOOL]
//
// Times are the fastest of N runs. "in-process" is the minification alone
// (our tool reports it with --repeat; the npm packages are called in this
// process); "process" is a whole command run, start-up and file reading
// included, which is the only figure Debian's `minify` command offers. Peak
// memory is the largest resident set of one whole process run (GNU time).
// --also adds another build of our tool (say, an older one) as a row.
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
const valueOf = (name) => {
  const at = args.indexOf(name);
  return at >= 0 ? args[at + 1] : undefined;
};
const runs = Number(valueOf('--runs') ?? 5);
const sizesMb = (valueOf('--sizes') ?? '0.2,2,20').split(',').map(Number);
const also = valueOf('--also');
const buildDir = resolve(args.find((a, i) => !a.startsWith('--') && !args[i - 1]?.startsWith('--')) ?? 'build');
const ourTool = join(buildDir, 'bench/folvaren-minify');
const timeCommand = '/usr/bin/time';

const folder = mkdtempSync(join(tmpdir(), 'folvaren-bench-'));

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
  const result = spawnSync(command, commandArgs, { maxBuffer: 1 << 30 });
  if (result.status !== 0) throw new Error(`${command} failed: ${result.stderr}`);
  return result;
}

// Peak resident memory of one run, in MB.
function peakMb(command, commandArgs) {
  const result = spawnSync(timeCommand, ['-f', 'peak-kb %M', command, ...commandArgs], { maxBuffer: 1 << 30 });
  if (result.status !== 0) throw new Error(`${command} failed: ${result.stderr}`);
  return Number(/peak-kb (\d+)/.exec(result.stderr.toString())[1]) / 1024;
}

// One of our builds: in-process time from the tool, whole process runs.
function ours(name, tool, pagePath) {
  const reported = runCommand(tool, ['--repeat', String(runs), pagePath]);
  const inProcess = Number(/best-ms ([\d.]+)/.exec(reported.stderr.toString())[1]);
  const whole = bestOf(runs, () => runCommand(tool, [pagePath]).stdout);
  return { tool: name, inProcess, process: whole.ms, peak: peakMb(tool, [pagePath]), bytes: whole.output.length };
}

async function measure(page, pagePath, terserRuns) {
  const results = [ours('folvaren writer (ours)', ourTool, pagePath)];
  if (also) {
    const [name, tool] = also.split('=');
    results.push(ours(name, resolve(tool), pagePath));
  }

  // Debian's minify command (Go): whole process runs only.
  {
    const whole = bestOf(runs, () => runCommand('minify', ['--type', 'html', pagePath]).stdout);
    const peak = peakMb('minify', ['--type', 'html', pagePath]);
    results.push({ tool: 'minify (Debian)', inProcess: null, process: whole.ms, peak, bytes: whole.output.length });
  }

  // @minify-html/node: in-process calls, and a node process doing one call.
  {
    const source = Buffer.from(page);
    const options = {
      minify_css: true,
      minify_js: true,
      keep_closing_tags: true,
      keep_html_and_head_opening_tags: true,
    };
    const inProcess = bestOf(runs, () => minifyHtmlRs(source, options));
    const script =
      `import m from'@minify-html/node';import{readFileSync}from'node:fs';` +
      `process.stdout.write(m.minify(readFileSync(${JSON.stringify(pagePath)}),${JSON.stringify(options)}))`;
    const nodeArgs = ['--input-type=module', '-e', script];
    const whole = bestOf(runs, () => runCommand('node', nodeArgs).stdout);
    results.push({
      tool: '@minify-html/node',
      inProcess: inProcess.ms,
      process: whole.ms,
      peak: peakMb('node', nodeArgs),
      bytes: inProcess.output.length,
    });
  }

  // html-minifier-terser: in-process calls only (slow: fewer runs).
  {
    const options = { collapseWhitespace: true, removeComments: true, minifyCSS: true, minifyJS: true };
    const inProcess = await bestOfAsync(terserRuns, () => minifyTerser(page, options));
    results.push({
      tool: 'html-minifier-terser',
      inProcess: inProcess.ms,
      process: null,
      peak: null,
      bytes: Buffer.byteLength(inProcess.output),
    });
  }
  return results;
}

const fixed = (digits) => (v) => (v === null ? '-' : v.toFixed(digits));
const ratio = (a, b) => (a === null || b === null ? '-' : `${(a / b).toFixed(2)}x`);

console.log(
  `load average: ${loadavg()
    .map((l) => l.toFixed(2))
    .join(' ')} (times on a busy machine are not comparable)`,
);
for (const mb of sizesMb) {
  const page = generatePage(Math.round(mb * 1024 * 1024));
  const pagePath = join(folder, `page-${mb}.html`);
  writeFileSync(pagePath, page);
  const terserRuns = mb >= 10 ? 1 : Math.min(runs, 3);
  const results = await measure(page, pagePath, terserRuns);
  const [us] = results;
  console.log(`\npage of ${mb} MB (${page.length} bytes), best of ${runs} runs (terser: ${terserRuns})`);
  console.log(
    'tool                      in-process ms  process ms  peak MB   output bytes' +
      '  our time/theirs (in-process, process)  our peak/theirs  our size/theirs',
  );
  for (const r of results) {
    console.log(
      [
        r.tool.padEnd(25),
        fixed(1)(r.inProcess).padStart(13),
        fixed(1)(r.process).padStart(10),
        fixed(1)(r.peak).padStart(7),
        String(r.bytes).padStart(14),
        `${ratio(us.inProcess, r.inProcess)}, ${ratio(us.process, r.process)}`.padStart(39),
        ratio(us.peak, r.peak).padStart(15),
        ratio(us.bytes, r.bytes).padStart(15),
      ].join('  '),
    );
  }
}

rmSync(folder, { recursive: true, force: true });
