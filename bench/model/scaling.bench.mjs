// How the document model's answers grow with the page. Each figure is printed
// beside its baseline from the same run: the 1000-block answers beside the
// 200-block ones, the 20k-block open beside the 2k-block one. Linear growth
// gives a ratio of about 5 (answers) and 10 (open); the goals are at most that.
// Times are the process's CPU time (the work itself: a busy machine stretches
// wall time at random); the wall time is printed after it.
// Figures only: this is not a test.
//   node bench/model/scaling.bench.mjs [rounds]
import os from 'node:os';
import { performance } from 'node:perf_hooks';
import { assembleTemplate, BLOCK_TEMPLATE_NAMES } from '../../templates/assemble.mjs';
import { ModelRequests as R } from '../../web/src/shared/messages.js';
import { modelHarness } from '../../web/src/model/webworker/testing/harness.js';
import { readPageText } from '../../web/src/model/pagedef/yamlText.js';
import { pageOf, pageText } from './pageFixture.mjs';

const rounds = Number(process.argv[2] ?? 60);
const TEMPLATES = R.sendTemplates(
  Object.fromEntries(['head', 'page', ...BLOCK_TEMPLATE_NAMES].map((n) => [n, assembleTemplate(n)])),
);

function median(samples) {
  const sorted = [...samples].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}

function freshModel() {
  const harness = modelHarness();
  harness.init();
  harness.send(TEMPLATES);
  return harness;
}

function timed(harness, message) {
  const cpu = process.cpuUsage();
  const t = performance.now();
  const out = harness.send(message);
  const wall = performance.now() - t;
  const used = process.cpuUsage(cpu);
  const ms = (used.user + used.system) / 1000;
  // The harness keeps every posted message; a long run must not.
  harness.clear();
  const response = out.find((m) => m.type === message.type)?.response;
  const failure = response?.error || out.find((m) => m.type === 'error')?.response;
  if (!response || failure) throw new Error(`${message.type} failed: ${failure ?? 'no answer'}`);
  return { ms, wall, response };
}

// Median answer times (direct answer and follow-up, each copied as
// postMessage copies it) of one edit, add, move and remove on a warm page.
function answerTimes(blocks) {
  const harness = freshModel();
  const opened = harness.request(R.openDefinition(pageText(blocks)));
  const middle = opened.def.blocks.slice(Math.floor(blocks / 2)).find((b) => b.type === 'centred');
  const times = { edit: [], add: [], move: [], remove: [] };
  const walls = { edit: [], add: [], move: [], remove: [] };
  const record = (op, result) => {
    times[op].push(result.ms);
    walls[op].push(result.wall);
    return result;
  };
  for (let i = 0; i < rounds; i++) {
    record('edit', timed(harness, R.editBlock({ ...middle, content: `${middle.content}\n\nEdit ${i % 4}` })));
    const added = record('add', timed(harness, R.addBlock({ type: 'centred', content: `Added ${i}` })));
    record('move', timed(harness, (i % 2 ? R.moveUp : R.moveDown)(middle.id)));
    record('remove', timed(harness, R.removeBlock(added.response.blockId)));
  }
  return Object.fromEntries(Object.keys(times).map((k) => [k, { ms: median(times[k]), wall: median(walls[k]) }]));
}

// Time to open a page in a fresh model (cold render cache), best of `runs`,
// the page sent as the editor sends a page file it has read (the definition
// record) or as YAML text (a new page, the code editor).
function openTime(blocks, runs, form) {
  const page = form === 'text' ? pageText(blocks) : pageOf(blocks).page;
  let best = { ms: Infinity };
  for (let i = 0; i < runs; i++) {
    const harness = freshModel();
    const result = timed(harness, R.openDefinition(page));
    if (result.ms < best.ms) best = result;
  }
  return best;
}

const ms = (figure) => `${figure.ms.toFixed(2).padStart(9)} ms (wall ${figure.wall.toFixed(1)})`;
const line = (name, figure, baseName, base, goal) => {
  const ratio = figure.ms / base.ms;
  console.log(
    `${name.padEnd(24)} ${ms(figure)}   baseline ${baseName} ${ms(base)}   ratio ${ratio.toFixed(2).padStart(5)}  (goal <= ${goal}: ${ratio <= goal ? 'holds' : 'NOT met'})`,
  );
};

console.log(
  `document model scaling, ${rounds} rounds, load average ${os.loadavg()[0].toFixed(1)} on ${os.cpus().length} cores`,
);
// A warm-up round so the first figures do not carry the compiler's start.
answerTimes(50);
const small = answerTimes(200);
const large = answerTimes(1000);
for (const op of ['edit', 'add', 'move', 'remove'])
  line(`${op} answer, 1000 blocks`, large[op], '200 blocks', small[op], 5);
for (const [form, name] of [
  ['record', 'open, 20k blocks'],
  ['text', 'open YAML text, 20k'],
]) {
  const base = openTime(2000, 3, form);
  line(name, openTime(20000, 1, form), '2k blocks', base, 10);
}

// A page file's text of long paragraphs (as at the page file limit: 6 KB of
// Markdown a block) read as a page, the paragraphs in double quotes (as
// JSON and many tools write them) beside the same in single quotes, which
// the YAML package reads in runs. Equal forms should read in about the
// same time; the goal is at most twice.
function paragraphsText(blocks, quote) {
  const words = 'All work and no play makes a dull story. '.repeat(160).slice(0, 6300);
  const lines = ['title: Paragraphs', 'blocks:'];
  for (let i = 0; i < blocks; i++) {
    lines.push(
      `  - type: ${i % 2 ? 'centred' : 'banner'}`,
      `    id: text-${i}`,
      `    content: ${quote}${i} ${words}${quote}`,
    );
  }
  return `${lines.join('\n')}\n`;
}

function readTime(text) {
  const cpu = process.cpuUsage();
  const t = performance.now();
  readPageText(text);
  const wall = performance.now() - t;
  const used = process.cpuUsage(cpu);
  return { ms: (used.user + used.system) / 1000, wall };
}

readTime(paragraphsText(100, '"'));
line('read 1000 paragraphs "', readTime(paragraphsText(1000, '"')), "in ''", readTime(paragraphsText(1000, "'")), 2);
