// Prints how long the document model takes to answer one edit of one block
// on a 200-block page with a warm render cache, and to render the whole page
// for publishing. Figures only: this is not a test.
//   node bench/model/editAndPublish.bench.mjs [rounds]
import os from 'node:os';
import { performance } from 'node:perf_hooks';
import { assembleTemplate, BLOCK_TEMPLATE_NAMES } from '../../templates/assemble.mjs';
import { ModelRequests as R } from '../../web/src/shared/messages.js';
import { modelHarness } from '../../web/src/model/webworker/testing/harness.js';
import { pageText } from './pageFixture.mjs';

const rounds = Number(process.argv[2] ?? 200);
const FRAME_MS = 16;

function summary(name, samples) {
  const sorted = [...samples].sort((a, b) => a - b);
  const at = (q) => sorted[Math.min(sorted.length - 1, Math.floor(q * sorted.length))];
  const mean = samples.reduce((a, b) => a + b, 0) / samples.length;
  console.log(
    `${name.padEnd(34)} n=${String(samples.length).padStart(4)}  median ${at(0.5).toFixed(2)} ms  p95 ${at(0.95).toFixed(2)} ms  max ${sorted.at(-1).toFixed(2)} ms  mean ${mean.toFixed(2)} ms`,
  );
  return at(0.5);
}

const harness = modelHarness();
harness.init();
harness.send(
  R.sendTemplates(Object.fromEntries(['head', 'page', ...BLOCK_TEMPLATE_NAMES].map((n) => [n, assembleTemplate(n)]))),
);

let t = performance.now();
const opened = harness.request(R.openDefinition(pageText(200)));
console.log(
  `open 200-block page (cold cache)   ${(performance.now() - t).toFixed(2)} ms, ${opened.def.blocks.length} blocks, body ${opened.html.body.length} chars`,
);
t = performance.now();
harness.request(R.openDefinition(pageText(200)));
console.log(`open again (warm cache)            ${(performance.now() - t).toFixed(2)} ms`);

const target = opened.def.blocks.slice(100).find((b) => b.type === 'banner');
// Wall time suffers when the machine is busy; process CPU time shows the
// work itself.
const cpuMs = (start) => {
  const d = process.cpuUsage(start);
  return (d.user + d.system) / 1000;
};
const editSamples = [];
const editCpu = [];
for (let i = 0; i < rounds; i++) {
  const edit = R.editBlock({ ...target, content: `${target.content}\n\nEdit ${i}` });
  const cpu = process.cpuUsage();
  t = performance.now();
  const out = harness.send(edit);
  editSamples.push(performance.now() - t);
  editCpu.push(cpuMs(cpu));
  if (out[0]?.response?.changed !== true)
    throw new Error(`edit ${i} not applied: ${JSON.stringify(out[0]?.response?.error)}`);
}
const editMedian = summary('edit one block (answer + follow-up)', editSamples);
summary('  same, process CPU time', editCpu);
console.log(`  load average ${os.loadavg()[0].toFixed(1)} on ${os.cpus().length} cores`);
console.log(
  `  one frame is ${FRAME_MS} ms: the median edit answer ${editMedian <= FRAME_MS ? 'fits' : 'does NOT fit'}`,
);

const definition = opened.def;
const publishSamples = [];
for (let i = 0; i < Math.max(5, Math.floor(rounds / 10)); i++) {
  t = performance.now();
  const published = harness.request(R.publish('/home/ana/site/bench.html', definition));
  publishSamples.push(performance.now() - t);
  if (published.error) throw new Error(published.error);
  if (i === 0) console.log(`publish: ${published.html.length} chars of HTML, ${published.transfers.length} transfers`);
}
summary('publish render (200 blocks)', publishSamples);
