// The editor's share of showing a change in the preview, in node with a
// jsdom document standing in for the preview frame: from the document
// model's answer to the preview's DOM change (cutting the answer down,
// putting media in, the preview applying the command). The figure is the
// present path; its baseline, measured in the same run, is the path before
// the preview got only what changed (the whole body through the media step,
// every block of it looked up by a search of the whole page, and the preview
// parsing the whole body to pick out one block). The model's own answer time
// is in scaling.bench.mjs. Figures only: this is not a test.
//   node bench/preview/editToPreview.bench.mjs [rounds]
import os from 'node:os';
import { performance } from 'node:perf_hooks';
import { JSDOM, VirtualConsole } from 'jsdom';
import { assembleTemplate, BLOCK_TEMPLATE_NAMES } from '../../templates/assemble.mjs';
import { pageText } from '../model/pageFixture.mjs';

const dom = new JSDOM('<!DOCTYPE html><html><head></head><body></body></html>', {
  url: 'https://preview.invalid/',
  virtualConsole: new VirtualConsole().forwardTo(console, { jsdomErrors: 'none' }),
});
for (const name of [
  'window',
  'document',
  'Document',
  'DOMParser',
  'Node',
  'HTMLElement',
  'Element',
  'Event',
  'MouseEvent',
  'PointerEvent',
  'MutationObserver',
  'HTMLMediaElement',
]) {
  globalThis[name] = dom.window[name];
}
// A document without layout has nothing in view: the preview starts no medium.
globalThis.IntersectionObserver = class {
  observe() {}
  unobserve() {}
};
globalThis.CSS = { escape: (text) => String(text) };
dom.window.requestAnimationFrame = (fn) => setTimeout(fn, 0);

const { ModelRequests: R, previewCommandFor } = await import('../../web/src/shared/messages.js');
const { modelHarness } = await import('../../web/src/model/webworker/testing/harness.js');
const { MediaManager } = await import('../../web/src/editor/media/MediaManager.js');
const { blockTypeRegistry } = await import('../../web/src/blocks/registry.js');
const { DEFAULT_BLOCK_TYPES, mediaHolderOf } = blockTypeRegistry;
const { previewPayloadOf } = await import('../../web/src/editor/preview/previewPayload.js');
const { handleEnvelope } = await import('../../web/src/preview/iframe/ipc.js');

const rounds = Number(process.argv[2] ?? 40);
const TEMPLATES = R.sendTemplates(
  Object.fromEntries(['head', 'page', ...BLOCK_TEMPLATE_NAMES].map((n) => [n, assembleTemplate(n)])),
);
// The shell's answer to a medium's registration: its address and size.
const registerMedia = async (path) => ({
  address: `http://127.0.0.1:9/media/${Buffer.from(path).toString('hex').slice(-32)}`,
  size: 16 * 1024,
});

// The media step as it was: the whole body parsed, and for every block of the
// page a search of all block elements.
async function inlineMediaBefore(manager, html, definition) {
  const doc = new DOMParser().parseFromString(html.body, 'text/html');
  const find = (id) =>
    [...doc.querySelectorAll('[data-block-id]')].find((e) => e.getAttribute('data-block-id') === id) ?? null;
  await Promise.all(
    definition.blocks.map(async (block) => {
      const holder = mediaHolderOf(block, DEFAULT_BLOCK_TYPES);
      if (!holder || !holder.filepath) return;
      const element = find(block.id);
      if (!element) return;
      const address = await manager.loadMedia(holder.filepath);
      element.outerHTML = element.outerHTML.replaceAll('{SRC}', address);
    }),
  );
  return { ...html, body: doc.body.innerHTML };
}

// The editor's part alone (cut and media) of the last showNow, in ms.
let editorPart = 0;

async function showNow(type, response, manager) {
  const t = performance.now();
  const command = previewCommandFor(type);
  const data = await manager.inlineMedia(previewPayloadOf(response.html, command, response.target), response.def);
  editorPart = performance.now() - t;
  handleEnvelope({ command, data, selector: response.target });
}

async function showBefore(type, response, manager) {
  const command = previewCommandFor(type);
  const data = await inlineMediaBefore(manager, response.wholePage ?? response.html, response.def);
  handleEnvelope({ command, data, selector: response.target });
}

const median = (samples) => [...samples].sort((a, b) => a - b)[Math.floor(samples.length / 2)];

async function measure(blocks, show) {
  const harness = modelHarness();
  harness.init();
  harness.send(TEMPLATES);
  const manager = new MediaManager(blockTypeRegistry, DEFAULT_BLOCK_TYPES, registerMedia);
  const opened = harness.request(R.openDefinition(pageText(blocks)));
  let t = performance.now();
  await show('open_definition', opened, manager);
  const open = performance.now() - t;
  const target = opened.def.blocks.slice(Math.floor(blocks / 2)).find((b) => b.type === 'bg-image');
  const edits = [];
  const editorParts = [];
  for (let i = 0; i < rounds; i++) {
    let response = harness.request(R.editBlock({ ...target, height: 300 + (i % 4) }));
    // The model answered an edit with the whole body then; page options
    // still do.
    if (show === showBefore) response = { ...response, wholePage: harness.request(R.optionsUpdate({})).html };
    harness.clear();
    t = performance.now();
    await show('edit_block', response, manager);
    edits.push(performance.now() - t);
    editorParts.push(editorPart);
  }
  return { edit: median(edits), open, editorPart: median(editorParts) };
}

const line = (name, now, before) =>
  console.log(
    `${name.padEnd(30)} ${now.toFixed(2).padStart(9)} ms   baseline (whole page, as before) ${before.toFixed(2).padStart(9)} ms   ratio ${(now / before).toFixed(3)}`,
  );

console.log(
  `editor and preview share of a change, ${rounds} rounds, load average ${os.loadavg()[0].toFixed(1)} on ${os.cpus().length} cores`,
);
await measure(50, showNow);
for (const blocks of [200, 1000]) {
  const before = await measure(blocks, showBefore);
  const now = await measure(blocks, showNow);
  line(`edit to preview, ${blocks} blocks`, now.edit, before.edit);
  console.log(
    `  of which the editor's cut and media ${now.editorPart.toFixed(2)} ms; the rest is the preview applying it in jsdom, whose selectors are far slower than a browser's`,
  );
  line(`open to preview, ${blocks} blocks`, now.open, before.open);
}
process.exit(0);
