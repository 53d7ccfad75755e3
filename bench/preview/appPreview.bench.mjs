// Edit to preview and open to preview in the real application: the built
// executable under Xvfb, driven through WebKitWebDriver (e2e/app/harness.js).
//
// - Edit: from the editor's edit request (its "folvaren:edit-request" mark,
//   set as a block form is submitted) to the preview frame's
//   "folvaren:preview-shown" mark, set as it has put the edited block in.
//   Median of N edits of a banner in the middle of a 200- and a 1000-block
//   page, beside the same on a 10-block page in the same run. Goals: 16 ms
//   at 200 blocks, 50 ms at 1000.
// - Open: from the start of opening a page file ("folvaren:open-request",
//   once the Open dialog has answered) until the preview holds every block.
//   Each page goes to a new document of the preview (a new frame element,
//   whose load is part of the figure). 1000 blocks beside 10, opened in
//   turn, each page for the first time (its media not read yet). Goal: 1 s.
//
// Both frames' times are on one clock: timeOrigin plus the frame's own time.
// Each figure is split at the worker's answer reaching the editor, the
// editor's post to the frame and the frame's receipt of it (its
// "folvaren:preview-envelope" mark; medians of each leg, so they need not
// add up). Figures only: this is not a test.
//   xvfb-run -a -s "-screen 0 1600x1000x24" node bench/preview/appPreview.bench.mjs [edits] [opens]
// (opens 0 leaves the opening out)
import fs from 'node:fs/promises';
import os from 'node:os';
import path from 'node:path';

import { startApp } from '../../e2e/app/harness.js';
import { waitUntil } from '../../e2e/app/waiting.js';
import { waitForEditor, waitForWorkspace } from '../../e2e/app/editorSteps.js';
import { answerFileDialog, cancelFileDialog } from '../../e2e/app/fileDialogs.js';
import { centreInFrame, clickAt, hoverAt } from '../../e2e/app/pointer.js';
import { writePageFile } from './pageFiles.mjs';

const EDITS = Number(process.argv[2] ?? 21);
const OPENS = Number(process.argv[3] ?? 5);

// In the preview frame's current document (each opened page gets one of its
// own): when the last block envelope came in and when it was shown, and how
// many blocks the page holds.
const PREVIEW_MARKS = `const at = (name) => {
    const mark = performance.getEntriesByName(name).at(-1);
    return mark ? performance.timeOrigin + mark.startTime : null;
  };
  return { arrived: at('folvaren:preview-envelope'), t: at('folvaren:preview-shown'),
    blocks: document.body.querySelectorAll(':scope > [data-block-id]').length };`;

const MARKS = `const at = (name) => {
    const mark = performance.getEntriesByName(name).at(-1);
    return mark ? performance.timeOrigin + mark.startTime : null;
  };
  return { request: at(arguments[0]), answer: at('folvaren:model-answer'), post: at('folvaren:block-post') };`;

const TYPE_INTO = `const [selector, text] = arguments;
  const field = document.querySelector(selector);
  const setter = Object.getOwnPropertyDescriptor(Object.getPrototypeOf(field), 'value').set;
  setter.call(field, text);
  field.dispatchEvent(new Event('input', { bubbles: true }));
  return true;`;

const CLICK = `const element = document.querySelector(arguments[0]);
  if (!element || element.disabled) return false;
  element.click();
  return true;`;

const CONTENT = '#sidebar-content textarea[name="content"]';
const SUBMIT = '[data-testid="form-submit"]';

async function inPreview(app, script, ...args) {
  const frame = await app.session.command('POST', '/element', { using: 'css selector', value: 'iframe#preview' });
  await app.session.command('POST', '/frame', { id: frame });
  try {
    return await app.executeScript(script, ...args);
  } finally {
    await app.session.command('POST', '/frame/parent', {});
  }
}

const previewMarks = (app) => inPreview(app, PREVIEW_MARKS);

async function openPage(app, page) {
  // Typing into the dialog can miss on a busy machine: then it is closed
  // and opened again (the time is taken from after the dialog).
  for (let attempt = 1; ; attempt++) {
    await waitUntil('the Open button', () => app.executeScript(CLICK, '#toolbar-open'));
    try {
      await answerFileDialog(app, page.pagePath);
      break;
    } catch (error) {
      if (attempt === 3) throw error;
      await cancelFileDialog(app).catch(() => {});
    }
  }
  // The page's own document of the preview (the one before may still be
  // there for a moment, holding as many blocks).
  const request = (await app.executeScript(MARKS, 'folvaren:open-request')).request;
  const shown = await waitUntil(`${page.count} blocks in the preview`, async () => {
    const seen = await previewMarks(app).catch(() => null);
    return seen?.blocks === page.count && seen.t > request ? seen : null;
  });
  await waitForWorkspace(app, { blocks: page.count, unsaved: 'false' });
  const marks = await app.executeScript(MARKS, 'folvaren:open-request');
  return split(marks, shown);
}

// The time of the whole path and of its three legs, in ms.
function split(marks, shown) {
  const arrived = shown.arrived ?? shown.t;
  return {
    total: shown.t - marks.request,
    toAnswer: marks.answer - marks.request,
    inEditor: marks.post - marks.answer,
    toPreview: arrived - marks.post,
    inPreview: shown.t - arrived,
  };
}

async function startWith(page) {
  const app = await startApp();
  await waitForEditor(app);
  await openPage(app, page);
  return app;
}

async function measureEdits(page) {
  const app = await startWith(page);
  try {
    const id = await waitUntil('the middle banner', () =>
      inPreview(
        app,
        `for (const block of document.querySelectorAll('section[data-block-id]')) {
          if (block.textContent.includes(arguments[0].split('\\n')[0].replace(/^#+ /, ''))) return block.getAttribute('data-block-id');
        }
        return null;`,
        page.banner,
      ),
    );
    // The preview's buttons take the author's real clicks only: the pointer
    // rests on the block, which shows them, then presses Edit.
    const block = `[data-block-id="${id}"]`;
    await inPreview(app, `document.querySelector('${block}').scrollIntoView({ block: 'center' }); return true`);
    await hoverAt(app, await waitUntil('the banner', () => centreInFrame(app, 'iframe#preview', block)));
    await clickAt(
      app,
      await waitUntil('its Edit button', () => centreInFrame(app, 'iframe#preview', `${block} .btn-edit`)),
    );
    await waitUntil('the banner form', () =>
      app.executeScript(`return document.querySelector(arguments[0])?.value === arguments[1]`, CONTENT, page.banner),
    );
    const samples = [];
    for (let round = 0; round < EDITS; round++) {
      const before = (await previewMarks(app)).t;
      await app.executeScript(TYPE_INTO, CONTENT, `${page.banner}\n\nEdit ${round}.`);
      await waitUntil('the Save Block button', () => app.executeScript(CLICK, SUBMIT));
      const shown = await waitUntil('the edited block in the preview', async () => {
        const seen = await previewMarks(app);
        return seen.t !== before ? seen : null;
      });
      samples.push(split(await app.executeScript(MARKS, 'folvaren:edit-request'), shown));
    }
    return samples;
  } finally {
    await app.close();
  }
}

// Each round opens pages it has not opened before, so their media are read
// as on a first opening.
async function measureOpens(rounds) {
  const app = await startWith(rounds[0][0]);
  try {
    const samples = rounds[0].map(() => []);
    for (const pages of rounds.slice(1)) {
      for (const [i, page] of pages.entries()) samples[i].push(await openPage(app, page));
    }
    return samples;
  } finally {
    await app.close();
  }
}

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const medianOf = (samples) =>
  Object.fromEntries(Object.keys(samples[0]).map((key) => [key, median(samples.map((s) => s[key]))]));
const ms = (value) => `${value.toFixed(1).padStart(7)} ms`;
const legs = (m) =>
  `(worker answer ${ms(m.toAnswer)}, editor ${ms(m.inEditor)}, to the frame ${ms(m.toPreview)}, frame ${ms(m.inPreview)})`;

function report(name, figure, baseline, baselineName, goalMs) {
  const holds = figure.total <= goalMs ? 'holds' : 'MISSED';
  console.log(`${name.padEnd(28)} ${ms(figure.total)}  ${legs(figure)}`);
  console.log(`${`  baseline: ${baselineName}`.padEnd(28)} ${ms(baseline.total)}  ${legs(baseline)}`);
  console.log(`  ratio ${(figure.total / baseline.total).toFixed(2)}; goal ${goalMs} ms: ${holds}`);
}

const dir = await fs.mkdtemp(path.join(os.tmpdir(), 'folvaren-bench-'));
try {
  console.log(`real app, medians; load average ${os.loadavg()[0].toFixed(1)} on ${os.cpus().length} cores`);
  const pages = {
    10: await writePageFile(dir, 'ten', 10),
    200: await writePageFile(dir, 'two-hundred', 200),
    1000: await writePageFile(dir, 'thousand', 1000),
  };
  const edits = {};
  for (const count of [10, 200, 1000]) edits[count] = medianOf((await measureEdits(pages[count])).slice(1));
  console.log(`\nedit to preview, ${EDITS - 1} edits after a first`);
  report('200 blocks', edits[200], edits[10], '10 blocks', 16);
  report('1000 blocks', edits[1000], edits[10], '10 blocks', 50);
  if (OPENS > 0) {
    const rounds = [];
    for (let round = 0; round <= OPENS; round++) {
      rounds.push([await writePageFile(dir, `ten-${round}`, 10), await writePageFile(dir, `thousand-${round}`, 1000)]);
    }
    const [small, large] = (await measureOpens(rounds)).map(medianOf);
    console.log(`\nopen to preview, ${OPENS} opens each`);
    report('1000 blocks', large, small, '10 blocks', 1000);
  }
} finally {
  await fs.rm(dir, { recursive: true, force: true });
}
