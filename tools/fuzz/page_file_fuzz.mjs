// Bounded fuzzing of the page-file path: YAML text, as a page file may hold
// it, through the editor's page-file step and the document model's message
// handler with the built-in templates. Runs for FUZZ_SECONDS (default 20).
import fc from 'fast-check';
import { stringify } from 'yaml';

import { assembleTemplate, BLOCK_TEMPLATE_NAMES } from '../../templates/assemble.mjs';
import { MessageTypes as T, ModelRequests as R } from '../../web/src/shared/messages.js';
import { modelHarness } from '../../web/src/model/webworker/testing/harness.js';
import { PageFileError, readPageText } from '../../web/src/editor/documents/parsePageFile.js';
import config from '../../config/app-config.json' with { type: 'json' };

const SECONDS = Number(process.env.FUZZ_SECONDS ?? 20);
const TEMPLATES = Object.fromEntries(['head', 'page', ...BLOCK_TEMPLATE_NAMES].map((n) => [n, assembleTemplate(n)]));
const ANSWER_TYPES = new Set([T.openDefinition, T.editorUpdate, T.error, T.debug]);
const SOUND_PAGE = 'title: Harbour\nblocks:\n  - type: centred\n    content: Boats and gulls.\n';

// Texts that have hurt YAML readers: alias growth, deep nesting, merge keys,
// prototype keys, tags, odd scalars and encodings.
const HOSTILE = [
  'a: &a [x, x, x, x, x, x, x, x, x]\nb: &b [*a, *a, *a, *a, *a, *a, *a, *a, *a]\nc: &c [*b, *b, *b, *b, *b, *b, *b, *b, *b]\nblocks: [*c, *c, *c, *c, *c, *c, *c, *c, *c]\n',
  `${'['.repeat(5000)}${']'.repeat(5000)}`,
  `blocks:\n${'  - '.repeat(1)}${'- '.repeat(3000)}x\n`,
  '__proto__: {polluted: true}\nconstructor: {prototype: {polluted: true}}\nblocks: []\n',
  'page:\n  __proto__:\n    polluted: true\n  blocks:\n    - __proto__: {polluted: true}\n      type: centred\n',
  '<<: {title: merged, blocks: [{type: banner}]}\n',
  'title: !!js/function "function () { globalThis.polluted = true }"\nblocks: !!set {a, b}\n',
  'blocks:\n  - type: header\n  - type: header\n  - type: footer\n  - type: footer\n',
  'blocks: {type: banner}\nactions: [1, null, {id: action-1}]\ntriggers: "x"\n',
  'actions:\n  - id: __proto__\n    steps: 7\n  - id: constructor\ntriggers:\n  - id: __proto__\n    once: yes\n',
  'title: ~\nlocale: 12\ntheme: [a]\nfavicon: {}\nblocks: [~, 3, "x", [], {type: ~}]\n',
  '\uFEFFtitle: "\\uD800"\nblocks: []\n',
  '%YAML 1.1\n---\ntitle: a\n---\ntitle: b\n',
  'page: page\n',
  'page: [1]\n',
  '- page\n',
  '"just a string"\n',
  '',
  'blocks:\n  - type: webmap91\n    server: "javascript:alert(1)"\n    port: -1\n    coords: {x: .nan, y: .inf}\n    resolution: -.inf\n',
];

function sound(handler) {
  const [answer] = handler.send(R.openDefinition(SOUND_PAGE)).filter((m) => m.type === T.openDefinition);
  return answer?.response?.def?.title === 'Harbour';
}

function startModel() {
  const handler = modelHarness({ init: { blockType: config.blocks, docVersion: '1.0', isDev: true, mimeTypes: {} } });
  handler.init();
  handler.send(R.sendTemplates(TEMPLATES));
  return handler;
}

// One page text through the model: nothing escapes its handler, it answers
// with messages of the expected kinds (each copied as postMessage would), and
// it still opens a sound page afterwards.
function throughModel(handler, text) {
  const out = handler.send(R.openDefinition(text));
  for (const message of out) {
    if (!ANSWER_TYPES.has(message.type)) throw new Error(`unexpected answer ${message.type}`);
  }
  if (!sound(handler)) throw new Error('the model no longer opens a sound page');
}

// The editor's page-file step either refuses the text with a PageFileError
// that says why, or gives a definition, which goes on to the model as YAML.
// (Texts this short are read in the editor's thread: no model is asked.)
async function throughEditor(handler, text) {
  let definition;
  try {
    definition = await readPageText(null, text);
  } catch (error) {
    if (error instanceof PageFileError) return;
    throw error;
  }
  if (definition === null || typeof definition !== 'object') throw new Error('no definition object');
  throughModel(handler, stringify(definition));
}

async function check(handler, text) {
  throughModel(handler, text);
  await throughEditor(handler, text);
  if ({}.polluted !== undefined || globalThis.polluted !== undefined) throw new Error('Object.prototype was changed');
}

const blockTypes = [...Object.values(config.blocks), 'parallax-bg', 'unknown'];
const scalar = fc.oneof(fc.string(), fc.integer(), fc.double(), fc.boolean(), fc.constant(null));
const block = fc.record(
  {
    type: fc.oneof(fc.constantFrom(...blockTypes), scalar),
    id: fc.oneof(fc.uuid(), scalar),
    content: fc.oneof(fc.string(), fc.anything()),
    filepath: fc.oneof(
      fc.constantFrom('story_media/a.png', '../../etc/passwd', '/dev/zero', '__PLACEHOLDER__'),
      scalar,
    ),
    title: fc.string(),
    height: fc.oneof(fc.integer(), fc.string()),
    screen: fc.anything(),
    video: fc.anything(),
    feature: fc.anything(),
    background: fc.oneof(fc.constant('data:image/png;base64,AAAA'), scalar),
    coords: fc.anything(),
  },
  { requiredKeys: [] },
);
const page = fc.record(
  {
    title: fc.oneof(fc.string(), scalar),
    locale: scalar,
    theme: scalar,
    favicon: scalar,
    blocks: fc.oneof(fc.array(fc.oneof(block, fc.anything()), { maxLength: 8 }), fc.anything()),
    actions: fc.anything(),
    triggers: fc.anything(),
    version: scalar,
  },
  { requiredKeys: [] },
);
const pageText = fc.oneof(
  page.map((p) => stringify(p)),
  page.map((p) => stringify({ page: p })),
);
// Small edits of a valid text reach the reader's error paths.
const edited = fc
  .tuple(pageText, fc.array(fc.tuple(fc.nat(), fc.nat({ max: 2 }), fc.string({ maxLength: 3 })), { maxLength: 6 }))
  .map(([text, edits]) =>
    edits.reduce((out, [at, kind, piece]) => {
      const i = out.length ? at % out.length : 0;
      if (kind === 0) return out.slice(0, i) + piece + out.slice(i);
      if (kind === 1) return out.slice(0, i) + out.slice(i + 1);
      return out.slice(0, i) + piece + out.slice(i + piece.length);
    }, text),
  );
const anyText = fc.oneof(
  pageText,
  edited,
  fc.string({ unit: 'grapheme', maxLength: 200 }),
  fc.constantFrom(...HOSTILE),
);

// The editor's and the model's diagnostics are expected here, by the thousand.
for (const level of ['log', 'debug', 'info', 'warn', 'error']) console[level] = () => {};
const report = (text) => process.stdout.write(`${text}\n`);

const handler = startModel();
for (const text of HOSTILE) await check(handler, text);

const started = Date.now();
const details = await fc.check(
  fc.asyncProperty(anyText, (text) => check(handler, text)),
  { numRuns: 1_000_000, interruptAfterTimeLimit: SECONDS * 1000, markInterruptAsFailure: false },
);
if (details.failed) {
  report(fc.defaultReportMessage(details));
  process.exit(1);
}
report(`page-file fuzzing: ${details.numRuns} page texts in ${Math.round((Date.now() - started) / 1000)}s, no fault`);
